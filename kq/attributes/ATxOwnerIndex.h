#pragma once

#include <cstdint>
#include <unordered_map>

class ATxAttribute;
class ATxAttributeSet;
class ATxProxy;
class ATxProxyMgr;

/// Tells where a proxy, a set or an attribute stands in a document, which must not change meanwhile. Each level is
/// indexed when it is first asked about. The objects that are asked about are not read.
class ATxOwnerIndex
{
public:
    /// A null root holds nothing.
    explicit ATxOwnerIndex(const ATxProxyMgr* root) : m_root(root) {}

    /// -1 or null for what the document does not hold.
    /// @{
    int32_t IndexOf(const ATxProxy* proxy);
    const ATxProxy* OwnerOf(const ATxAttributeSet* set);
    const ATxAttributeSet* OwnerOf(const ATxAttribute* attribute);
    /// @}

private:
    using SetOwners = std::unordered_map<const ATxAttributeSet*, const ATxProxy*>;

    const SetOwners& OwnersOfSets();

    const ATxProxyMgr* m_root;
    std::unordered_map<const ATxProxy*, int32_t> m_proxyIndexes;
    SetOwners m_setOwners;
    std::unordered_map<const ATxAttribute*, const ATxAttributeSet*> m_attributeOwners;
};
