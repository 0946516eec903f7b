#include "kq/attributes/ATxProxyIndex.h"

#include "kq/attributes/ATxProxy.h"
#include "platform/util/HNxString.h"

#include <algorithm>

uint32_t ATxCandidates::HashKeyOf(ByteView key)
{
    return static_cast<uint32_t>(HNx::HashOf(key));
}

ATxProxy* ATxCandidates::WithKey(ByteView key) const
{
    ATxProxy* const* found =
        m_byKey.Find(HashKeyOf(key), [&](const ATxProxy* proxy) { return std::ranges::equal(proxy->Key(), key); });
    return found ? *found : nullptr;
}

void ATxCandidates::Add(ATxProxy& proxy)
{
    m_proxies.push_back(&proxy);
    m_byKey.Add(HashKeyOf(proxy.Key()), &proxy);
}

void ATxCandidates::Remove(const ATxProxy& proxy)
{
    m_proxies.erase(std::find(m_proxies.rbegin(), m_proxies.rend(), &proxy).base() - 1);
    m_byKey.Take(HashKeyOf(proxy.Key()), [&](const ATxProxy* entry) { return entry == &proxy; });
}

const ATxCandidates& ATxProxyIndex::Candidates(std::span<ATxProxy* const> proxies, int32_t objectType)
{
    for (; m_indexedCount < proxies.size(); ++m_indexedCount)
    {
        ATxProxy& proxy = *proxies[m_indexedCount];
        m_byType[proxy.ObjectType()].Add(proxy);
    }
    return m_byType[objectType];
}

void ATxProxyIndex::Remove(const ATxProxy& proxy, size_t position)
{
    if (position >= m_indexedCount)
        return;
    m_byType[proxy.ObjectType()].Remove(proxy);
    --m_indexedCount;
}
