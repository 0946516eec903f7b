#include "kq/attributes/ATxOwnerIndex.h"

#include "kq/attributes/ATxProxyMgr.h"

namespace
{

template <class Map>
typename Map::mapped_type Lookup(const Map& map, typename Map::key_type key, typename Map::mapped_type missing)
{
    const auto found = map.find(key);
    return found == map.end() ? missing : found->second;
}

} // namespace

int32_t ATxOwnerIndex::IndexOf(const ATxProxy* proxy)
{
    if (m_root && m_proxyIndexes.empty())
    {
        for (int32_t index = 0; const ATxProxy* listed : m_root->Proxies())
            m_proxyIndexes.emplace(listed, index++);
    }
    return Lookup(m_proxyIndexes, proxy, -1);
}

const ATxProxy* ATxOwnerIndex::OwnerOf(const ATxAttributeSet* set)
{
    return Lookup(OwnersOfSets(), set, nullptr);
}

const ATxAttributeSet* ATxOwnerIndex::OwnerOf(const ATxAttribute* attribute)
{
    if (m_attributeOwners.empty())
    {
        for (const auto& [set, proxy] : OwnersOfSets())
        {
            for (const ATxAttribute* listed : set->GetAttributes())
                m_attributeOwners.emplace(listed, set);
        }
    }
    return Lookup(m_attributeOwners, attribute, nullptr);
}

const ATxOwnerIndex::SetOwners& ATxOwnerIndex::OwnersOfSets()
{
    if (m_root && m_setOwners.empty())
    {
        for (const ATxProxy* proxy : m_root->Proxies())
        {
            for (const ATxAttributeSet* set : proxy->GetAttributeSets())
                m_setOwners.emplace(set, proxy);
        }
    }
    return m_setOwners;
}
