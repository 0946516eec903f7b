/*
 * Implements how an entry is built, copied and compared, and guards its object style. Only the
 * setter checks the style against the collection that the host names for the kind of object; the
 * constructors store what they are given. Equality goes by names, so entries that refer to
 * different style objects can still be equal.
 */
#include "kq/stylekinds/KQxObjectDefaultsStyleEntry.h"

#include "kq/styles/FWxStylesCollection.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/database/HNxStringTranslator.h"
#include "platform/interfaces/IFxStyleStaticUtil.h"
#include "platform/os/Diagnostics.h"

namespace
{

bool HaveSameName(const FWxStyle* a, const FWxStyle* b)
{
    // Two missing styles match, a missing and a present one do not. "Visible" and "VISIBLE" match,
    // even if they are different objects.
    return a && b ? FWxStylesCollection::CaseInsensitiveCompare(a->GetStyleName(), b->GetStyleName()) == 0 : a == b;
}

} // namespace

KQxObjectDefaultsStyleEntry::KQxObjectDefaultsStyleEntry(const HNxTranslatingString& visibleName,
                                                         const std::string& internalName,
                                                         const DMeRef<KQxLayerStyle>& layer,
                                                         const DMeRef<FWxStyle>& objectStyle, uint32_t category)
    : m_visibleName(visibleName),
      m_internalName(internalName),
      m_layer(layer),
      m_objectStyle(objectStyle),
      m_category(category)
{}

KQxObjectDefaultsStyleEntry::KQxObjectDefaultsStyleEntry(const HNxMorvelinStringTranslator* translator,
                                                         const std::string& internalName,
                                                         const DMeRef<KQxLayerStyle>& layer,
                                                         const DMeRef<FWxStyle>& objectStyle, uint32_t category)
    : KQxObjectDefaultsStyleEntry(HNxTranslatingString(translator), internalName, layer, objectStyle, category)
{}

// The list base starts afresh instead of being copied. The flag for uncounted uses is not taken
// over either: it starts as false, even if the source still has uses to count.
KQxObjectDefaultsStyleEntry::KQxObjectDefaultsStyleEntry(const KQxObjectDefaultsStyleEntry& other)
    : DMeVMeta(other),
      KQxListEntry(),
      m_visibleName(other.m_visibleName),
      m_internalName(other.m_internalName),
      m_layer(other.m_layer),
      m_objectStyle(other.m_objectStyle),
      m_category(other.m_category)
{}

bool KQxObjectDefaultsStyleEntry::operator==(const KQxObjectDefaultsStyleEntry& other) const
{
    return m_internalName == other.m_internalName && HaveSameName(m_layer.GetTarget(), other.m_layer.GetTarget()) &&
           HaveSameName(m_objectStyle.GetTarget(), other.m_objectStyle.GetTarget()) && m_category == other.m_category;
}

void KQxObjectDefaultsStyleEntry::ObjectStyle(const DMeRef<FWxStyle>& style)
{
    // The test for a target must come first, since Suits needs a style to look at. An empty
    // reference is accepted without a check and so clears the object style.
    if (!style.HasTarget() || Suits(*style))
    {
        m_objectStyle = style;
        return;
    }
    // Reached only with a style that has a target, so its name can be read. The entry keeps its
    // former object style.
    HNx::BugAlertBox(L"Object Style Collection Mismatch: Attempting to set Object Default Style " +
                     style->GetStyleName() + L" in Object Defaults Style Entry " + HNx::MakeWideString(m_internalName) +
                     L".");
}

bool KQxObjectDefaultsStyleEntry::Suits(const FWxStyle& style) const
{
    const auto* rules = DMe::StaticInterface<IFxStyleStaticUtil>();
    // The host is asked by internal name, which does not change with the language. Unlike style
    // names, collection names must match exactly, including case.
    const std::string expected = rules ? rules->GetObjectStyleCollectionName(m_internalName) : std::string();
    return expected == style.GetInternalStylesCollectionName();
}
