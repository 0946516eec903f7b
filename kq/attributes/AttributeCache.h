#pragma once

#include "kq/attributes/PrivateHeapAllocator.h"
#include "kq/currency/KQxPathedObject.h"
#include "platform/util/HashKeyIndex.h"

#include <map>

class ATxProxy;

/// The open transaction's id, or that of the last finished one.
uint32_t CurrentTransactionId();

/// Remembers which proxies stand for which objects. Where one has been paired with several, the first pair holds.
class AttributeCache
{
public:
    enum class Lifetime
    {
        kLasting,
        kOneTransaction ///< What was learnt in another transaction counts as unknown.
    };

    explicit AttributeCache(Lifetime lifetime) : m_lifetime(lifetime) {}
    AttributeCache(const AttributeCache&) = delete;
    AttributeCache& operator=(const AttributeCache&) = delete;

    /// Null when unknown.
    /// @{
    const KQxPathedObject* ObjectOf(const ATxProxy& proxy) const;
    ATxProxy* ProxyOf(const KQxPathedObject& object) const;
    /// @}

    /// How many proxies of the type are known.
    size_t CountOf(int32_t objectType) const;

    void Insert(ATxProxy& proxy, const KQxPathedObject& object);
    void BeforeTypeChange(const ATxProxy& proxy, int32_t newType);

    /// Forgets the proxy, its object, and with that the object's other proxies.
    void Remove(const ATxProxy& proxy);

    /// Forgets the objects whose path starts in the database or passes through it.
    void Purge(const DMeDatabase* database);
    void Clear();

private:
    using ProxyMap = std::multimap<KQxOrderedObject, ATxProxy*, std::less<KQxOrderedObject>,
                                   PrivateHeapAllocator<std::pair<const KQxOrderedObject, ATxProxy*>>>;

    /// One of the objects that a proxy has been paired with, and the proxy.
    struct Pair
    {
        const ATxProxy* Proxy() const { return entry->second; }
        const KQxPathedObject& Object() const { return entry->first.Object(); }

        ProxyMap::iterator entry;
    };

    static uint32_t HashKeyOf(const ATxProxy& proxy);

    bool IsStale() const;
    const Pair* FirstPairOf(const ATxProxy& proxy) const;
    void Unpair(const ATxProxy& proxy, KQxPathedObjects& formerObjects);

    const Lifetime m_lifetime;
    uint32_t m_stamp = 0;
    HashKeyIndex<Pair> m_objectOfProxy; ///< The pairs of a proxy in the order of their making.
    PrivateHeap m_objectNodes;          ///< A node there costs neither a call to the heap nor the heap's bookkeeping.
    ProxyMap m_proxyOfObject{ProxyMap::allocator_type(m_objectNodes)};
    std::map<int32_t, size_t> m_countOfType;
};
