/*
 * Counts the uses that one segment makes of styles, and takes them off the styles' own counts when
 * they are cleared.
 */
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"

#include "kq/styles/FWxStyle.h"

int32_t KQxOutgoingStyleReferencesFromSeg::AddUses(const DMeRef<FWxStyle>& style, int32_t count)
{
    // A stored count may stand anywhere, so the sum must wrap rather than overflow.
    int32_t& uses = m_uses[style];
    // With 2147483647 stored and 1 added, the 64-bit sum 2147483648 is stored as -2147483648.
    return uses = static_cast<int32_t>(int64_t{uses} + count);
}

int32_t KQxOutgoingStyleReferencesFromSeg::RemoveUse(const DMeRef<FWxStyle>& style)
{
    // Without this check, AddUses would create an entry at 0 and leave it at -1.
    if (!m_uses.contains(style))
        return -1;
    const int32_t left = AddUses(style, -1);
    if (left == 0)
        m_uses.erase(style);
    return left;
}

void KQxOutgoingStyleReferencesFromSeg::ClearStyle(const DMeRef<FWxStyle>& style)
{
    if (!style.HasTarget())
        return;
    if (const auto entry = m_uses.extract(style))
        style->DecrementUseCount(FWxStyle::kNoOwner, entry.mapped());
}

void KQxOutgoingStyleReferencesFromSeg::ClearAll()
{
    for (const auto& [style, count] : m_uses)
    {
        if (style.HasTarget())
            style->DecrementUseCount(FWxStyle::kNoOwner, count);
    }
    m_uses.clear();
}
