/*
 * Builds, searches, copies and dumps an ordered list of attributes allocated in the set's own
 * segment. Adding a copy and DeepCopy both go through AddAttribute by name, which claims the new
 * attribute for this list. Removal only unlinks, while erasing also deletes. Two of the state
 * flags can be changed here; a request for another is answered without changing anything.
 */
#include "kq/attributes/ATxAttributeSet.h"

#include "kq/attributes/ATxQuery.h"
#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

using enum ATxAttributeSet::StateFlagsEnum;

constexpr ATxAttributeSet::StateFlagsEnum kHostFlags[] = {kHostFlag4,  kHostFlag8,   kHostFlag16, kHostFlag32,
                                                          kHostFlag64, kHostFlag128, kHostFlag512};

bool CanChange(ATxAttributeSet::StateFlagsEnum flag)
{
    // Compares whole values, so a mask of both flags, 1 | 2 = 3, cannot be changed either.
    return flag == kCopyWithOwner || flag == kIsCopy;
}

} // namespace

ATxAttribute* ATxAttributeSet::AddAttribute(std::wstring_view name)
{
    auto* attribute = new (GetSegment()) ATxAttribute(SharedName(name));
    attribute->Claim();
    return m_attributes.emplace_back(attribute);
}

ATxAttribute* ATxAttributeSet::AddAttribute(const ATxAttribute* source)
{
    if (!source)
        return nullptr;
    ATxAttribute* attribute = AddAttribute(std::wstring_view());
    attribute->CopyFrom(*source);
    return attribute;
}

ATxAttribute* ATxAttributeSet::FindAttribute(std::wstring_view name) const
{
    return HNx::FindOrNull(m_attributes, name, [](const ATxAttribute* attribute) { return attribute->NameView(); });
}

HRESULT ATxAttributeSet::RemoveItem(const ATxAttribute* attribute)
{
    // Matches the pointer, not the name, so a namesake stays in the list.
    if (const auto found = std::ranges::find(m_attributes, attribute); found != m_attributes.end())
        m_attributes.erase(found);
    return S_OK;
}

HRESULT ATxAttributeSet::EraseAllAttributes()
{
    for (const ATxAttribute* attribute : m_attributes)
        DMe::Delete(attribute);
    m_attributes.clear();
    return S_OK;
}

ATxAttributeSet* ATxAttributeSet::DeepCopy(const ATxAttributeSet* source)
{
    // Copying a set onto itself would append to the list while the loop below walks it, so that
    // case returns early, as null does.
    if (!source || source == this)
        return this;
    DMeIDed::operator=(*source);
    m_displayName = source->m_displayName;
    m_stateFlags = source->m_stateFlags;
    for (const ATxAttribute* attribute : source->m_attributes)
        AddAttribute(attribute);
    return this;
}

HRESULT ATxAttributeSet::QueryAttributes(const ATxPattern& pattern, ATxMatches& matches)
{
    return ATxQuery(pattern).AttributesOf(*this, nullptr, matches);
}

bool ATxAttributeSet::SetStateFlag(StateFlagsEnum flag)
{
    if (CanChange(flag))
        m_stateFlags |= flag;
    // For a host flag this reports the state it already had: with flags at 4, asking for 4 gives
    // true and asking for 8 gives false.
    return GetStateFlag(flag);
}

bool ATxAttributeSet::ResetStateFlag(StateFlagsEnum flag)
{
    if (CanChange(flag))
        m_stateFlags &= ~flag;
    // From flags 5, resetting 1 leaves 4 and answers true; resetting 4 then changes nothing and
    // answers false.
    return !GetStateFlag(flag) || !HNx::Contains(kHostFlags, flag);
}

void ATxAttributeSet::Dump_Name(DMeDumpNames& names) const
{
    DMeIDed::Dump_Name(names);
    names.emplace_back(DisplayNameView());
}

void ATxAttributeSet::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeIDed::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    for (const ATxAttribute* attribute : m_attributes)
        children.Add(attribute);
}

void ATxAttributeSet::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    attributes.Add(L"DisplayName", DisplayNameView());
    attributes.Add(L"State", m_stateFlags);
}
