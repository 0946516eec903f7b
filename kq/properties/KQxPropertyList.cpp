/*
 * Keeps the properties in order and answers lookups from an index that is built on first use.
 * Append and Withdraw keep an existing index up to date, and Invalidate drops it so that the next
 * lookup builds it anew. Of several live matches, an id or internal name gives the first and a
 * display name the last.
 */
#include "kq/properties/KQxPropertyList.h"

#include "platform/util/HNxString.h"

#include <algorithm>
#include <span>

namespace
{

template <class Map>
std::span<KQxProperty* const> Matches(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::span<KQxProperty* const>() : found->second;
}

KQxProperty* FirstOf(std::span<KQxProperty* const> properties)
{
    return properties.empty() ? nullptr : properties.front();
}

} // namespace

KQxProperty* KQxPropertyList::Find(PROPID id) const
{
    return FirstOf(Matches(CurrentIndex().byId, id));
}

KQxProperty* KQxPropertyList::Find(std::wstring_view internalName) const
{
    return FirstOf(Matches(CurrentIndex().byName, KeyOf(internalName)));
}

KQxProperty* KQxPropertyList::FindLastShownAs(std::wstring_view name, bool includeDeleted) const
{
    // The index leaves out deleted properties, so this case walks the whole list from its end.
    if (includeDeleted)
    {
        const auto found = std::find_if(m_all.rbegin(), m_all.rend(), [&](const auto& property) {
            return m_caseSensitive ? property->Name() == name : HNx::EqualsNoCase(property->Name(), name);
        });
        return found == m_all.rend() ? nullptr : found->get();
    }

    Index& index = CurrentIndex();
    if (!index.byDisplayName)
    {
        Lookup<std::wstring>& byDisplayName = index.byDisplayName.emplace();
        for (KQxProperty* property : index.live)
            byDisplayName[KeyOf(property->Name())].push_back(property);
    }
    const auto matches = Matches(*index.byDisplayName, KeyOf(name));
    return matches.empty() ? nullptr : matches.back();
}

KQxProperty* KQxPropertyList::Append(KQxProperty* property)
{
    // Without an index there is nothing to update; the next lookup will enter this property with
    // the others.
    m_all.emplace_back(property);
    if (m_index)
        Enter(property);
    return property;
}

void KQxPropertyList::Destroy(const KQxProperty* property)
{
    // This must come first: the index holds plain pointers, and the keys are read from the
    // property itself.
    Withdraw(property);
    std::erase_if(m_all, [&](const auto& candidate) { return candidate.get() == property; });
}

void KQxPropertyList::DestroyDeleted()
{
    // The index needs no change, provided that Withdraw was called when each of these was marked
    // Deleted.
    std::erase_if(m_all, [](const auto& property) { return property->IsStateDeleted(); });
}

void KQxPropertyList::Withdraw(const KQxProperty* property)
{
    if (!m_index)
        return;
    std::erase(m_index->live, property);
    // The keys come from the present id and names, so a property renamed since it was entered
    // would be missed here. A list left empty counts as no match.
    std::erase(m_index->byId[property->PropID()], property);
    std::erase(m_index->byName[KeyOf(property->InternalName())], property);
    if (m_index->byDisplayName)
        std::erase((*m_index->byDisplayName)[KeyOf(property->Name())], property);
}

KQxPropertyList::Index& KQxPropertyList::CurrentIndex() const
{
    if (!m_index)
    {
        m_index = Index();
        for (const auto& property : m_all)
            Enter(property.get());
    }
    return *m_index;
}

void KQxPropertyList::Enter(KQxProperty* property) const
{
    if (property->IsStateDeleted())
        return;
    m_index->live.push_back(property);
    m_index->byId[property->PropID()].push_back(property);
    m_index->byName[KeyOf(property->InternalName())].push_back(property);
    if (m_index->byDisplayName)
        (*m_index->byDisplayName)[KeyOf(property->Name())].push_back(property);
}

std::wstring KQxPropertyList::KeyOf(std::wstring_view name) const
{
    return m_caseSensitive ? std::wstring(name) : HNx::MakeLowerString(name);
}
