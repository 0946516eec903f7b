#include "kq/attributes/ATxProxyIndex.h"

#include "kq/attributes/ATxProxy.h"
#include "platform/util/HNxString.h"

#include <algorithm>

ATxProxy* ATxCandidates::WithKey(ByteView key) const
{
    const auto found = m_byKey.lower_bound(HNx::AsText(key));
    return found != m_byKey.end() && found->first == HNx::AsText(key) ? found->second : nullptr;
}

void ATxCandidates::Add(ATxProxy& proxy)
{
    m_proxies.push_back(&proxy);
    m_byKey.emplace(HNx::AsText(proxy.Key()), &proxy);
}

void ATxCandidates::Remove(const ATxProxy& proxy)
{
    m_proxies.erase(std::find(m_proxies.rbegin(), m_proxies.rend(), &proxy).base() - 1);
    const auto [first, last] = m_byKey.equal_range(HNx::AsText(proxy.Key()));
    m_byKey.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == &proxy; }));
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
