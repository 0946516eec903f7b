/*
 * Keeps proxies and objects paired in both directions: a multimap from object to proxy holds the
 * pairs, and a hash index by proxy address holds iterators into it. Insert adds to both and Unpair
 * takes from both, so no iterator outlives its entry. The count per object type changes with a
 * proxy's first pair and its last. A one-transaction cache answers as empty once the transaction
 * id has moved on, and the next Insert clears it.
 */
#include "kq/attributes/AttributeCache.h"

#include "kq/attributes/ATxProxy.h"
#include "platform/database/DMeTransactionManager.h"
#include "platform/util/Lookup.h"

#include <optional>

namespace
{

bool Touches(const KQxPath& path, const DMeDatabase* database)
{
    for (uint32_t level = 0; level < path.Length(); ++level)
    {
        if (path.Database(level) == database)
            return true;
    }
    return path.Start() == database;
}

/// Null when the key is not there. A key past the last one, as a host's objects are that it meets in their order, takes
/// a single comparison.
template <class Multimap, class Key>
const typename Multimap::mapped_type* FirstOf(const Multimap& map, const Key& key)
{
    if (map.empty() || map.key_comp()(map.rbegin()->first, key))
        return nullptr;
    // The last key is not less than this one, so the search cannot reach the end and its result
    // may be read. Among equal keys it gives the first.
    const auto found = map.lower_bound(key);
    return map.key_comp()(key, found->first) ? nullptr : &found->second;
}

} // namespace

uint32_t CurrentTransactionId()
{
    const DMeTransactionManager& transactions = DMeTransactionManager::Get();
    const DMeTransaction* open = transactions.OpenTransaction();
    return open ? open->Id() : transactions.LastTransactionId();
}

bool AttributeCache::IsStale() const
{
    return m_lifetime == Lifetime::kOneTransaction && m_stamp != CurrentTransactionId();
}

// Cut to 32 bits, so two proxies may share a key; look-ups therefore compare the address as well.
uint32_t AttributeCache::HashKeyOf(const ATxProxy& proxy)
{
    // Proxies made one after another then have neighbouring buckets, which a host that visits them in their order
    // reads from the processor's cache.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&proxy) / alignof(ATxProxy));
}

const AttributeCache::Pair* AttributeCache::FirstPairOf(const ATxProxy& proxy) const
{
    return m_objectOfProxy.Find(HashKeyOf(proxy), [&](const Pair& pair) { return pair.Proxy() == &proxy; });
}

const KQxPathedObject* AttributeCache::ObjectOf(const ATxProxy& proxy) const
{
    const Pair* pair = IsStale() ? nullptr : FirstPairOf(proxy);
    return pair ? &pair->Object() : nullptr;
}

ATxProxy* AttributeCache::ProxyOf(const KQxPathedObject& object) const
{
    ATxProxy* const* proxy = IsStale() ? nullptr : FirstOf(m_proxyOfObject, KQxOrderedObject(object));
    return proxy ? *proxy : nullptr;
}

size_t AttributeCache::CountOf(int32_t objectType) const
{
    return IsStale() ? 0 : HNx::ValueOr(m_countOfType, objectType, 0);
}

void AttributeCache::Insert(ATxProxy& proxy, const KQxPathedObject& object)
{
    if (IsStale())
        Clear();
    const uint32_t key = HashKeyOf(proxy);
    const auto isThisPair = [&](const Pair& pair) { return pair.Proxy() == &proxy && pair.Object() == object; };
    // A proxy counts once however many objects it has: paired with A and then B, it adds 1 to its
    // type. Pairing it with A again changes nothing.
    if (!FirstPairOf(proxy))
        ++m_countOfType[proxy.ObjectType()];
    else if (m_objectOfProxy.Find(key, isThisPair))
        return;
    // The hint makes objects that arrive in ascending order cheap to append, and puts a later
    // proxy of an equal object behind the earlier ones, so ProxyOf keeps answering with the first.
    const auto pair = m_proxyOfObject.emplace_hint(m_proxyOfObject.end(), KQxOrderedObject(object), &proxy);
    m_objectOfProxy.Add(key, {pair});
}

void AttributeCache::BeforeTypeChange(const ATxProxy& proxy, int32_t newType)
{
    if (!FirstPairOf(proxy))
        return;
    // The proxy must still report its old type here, or the wrong count drops.
    --m_countOfType[proxy.ObjectType()];
    ++m_countOfType[newType];
}

void AttributeCache::Remove(const ATxProxy& proxy)
{
    KQxPathedObjects objects;
    Unpair(proxy, objects);
    // Follows shared objects until none has a proxy left. With P1 on A, P2 on A and B, and P3 on
    // B, removing P1 leaves A to look up, which unpairs P2 and adds B, which unpairs P3.
    while (!objects.empty())
    {
        if (const auto other = m_proxyOfObject.find(KQxOrderedObject(objects.back())); other != m_proxyOfObject.end())
            Unpair(*other->second, objects);
        else
            objects.pop_back();
    }
}

void AttributeCache::Unpair(const ATxProxy& proxy, KQxPathedObjects& formerObjects)
{
    const uint32_t key = HashKeyOf(proxy);
    const auto isOwn = [&](const Pair& pair) { return pair.Proxy() == &proxy; };
    std::optional<Pair> pair = m_objectOfProxy.Take(key, isOwn);
    if (!pair)
        return;
    for (; pair; pair = m_objectOfProxy.Take(key, isOwn))
    {
        // The object lives in the map's entry, so it is copied out before the erase.
        formerObjects.push_back(pair->Object());
        m_proxyOfObject.erase(pair->entry);
    }
    --m_countOfType[proxy.ObjectType()];
}

void AttributeCache::Purge(const DMeDatabase* database)
{
    // Collected first, because Remove erases entries that the loop would still visit. A proxy
    // listed twice, or already gone with another, has no pairs left and is skipped by Unpair.
    std::vector<const ATxProxy*> proxies;
    for (const auto& [object, proxy] : m_proxyOfObject)
    {
        if (Touches(*object.Object().Path(), database))
            proxies.push_back(proxy);
    }
    if (proxies.size() == m_proxyOfObject.size())
        return Clear();
    for (const ATxProxy* proxy : proxies)
        Remove(*proxy);
}

void AttributeCache::Clear()
{
    m_objectOfProxy = {};
    m_proxyOfObject.clear();
    m_countOfType.clear();
    m_stamp = CurrentTransactionId();
}
