#include "kq/properties/KQxPropertyList.h"

#include "platform/util/HNxString.h"

namespace
{
template <class Map>
KQxProperty* FindIn(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}
} // namespace

KQxProperty* KQxPropertyList::Find(PROPID id) const
{
    return FindIn(CurrentIndex().byId, id);
}

KQxProperty* KQxPropertyList::Find(std::wstring_view internalName) const
{
    return FindIn(CurrentIndex().byName, KeyOf(internalName));
}

bool KQxPropertyList::NamesMatch(std::wstring_view a, std::wstring_view b) const
{
    return m_caseSensitive ? a == b : HNx::EqualsNoCase(a, b);
}

KQxProperty* KQxPropertyList::Append(KQxProperty* property)
{
    m_all.emplace_back(property);
    if (m_index)
        Enter(property);
    return property;
}

void KQxPropertyList::Destroy(const KQxProperty* property)
{
    Invalidate();
    std::erase_if(m_all, [&](const auto& candidate) { return candidate.get() == property; });
}

void KQxPropertyList::DestroyDeleted()
{
    std::erase_if(m_all, [](const auto& property) { return property->IsStateDeleted(); });
}

const KQxPropertyList::Index& KQxPropertyList::CurrentIndex() const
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
    m_index->byId.try_emplace(property->PropID(), property);
    m_index->byName.try_emplace(KeyOf(property->InternalName()), property);
}

std::wstring KQxPropertyList::KeyOf(std::wstring_view name) const
{
    return m_caseSensitive ? std::wstring(name) : HNx::MakeLowerString(name);
}
