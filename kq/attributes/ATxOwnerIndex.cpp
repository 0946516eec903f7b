#include "kq/attributes/ATxOwnerIndex.h"

#include "kq/attributes/ATxProxyMgr.h"
#include "platform/util/Lookup.h"

int32_t ATxOwnerIndex::IndexOf(const ATxProxy* proxy)
{
    if (m_root && m_proxyIndexes.empty())
    {
        for (int32_t index = 0; const ATxProxy* listed : m_root->Proxies())
            m_proxyIndexes.emplace(listed, index++);
    }
    return HNx::ValueOr(m_proxyIndexes, proxy, -1);
}

const ATxProxy* ATxOwnerIndex::OwnerOf(const ATxAttributeSet* set)
{
    return HNx::ValueOr(OwnersOfSets(), set, nullptr);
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
    return HNx::ValueOr(m_attributeOwners, attribute, nullptr);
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
