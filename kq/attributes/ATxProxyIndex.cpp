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
    const auto hasKey = [&](const ATxProxy* proxy) { return std::ranges::equal(proxy->Key(), key); };
    if (m_areKeysDistinct && m_next < m_proxies.size() && hasKey(m_proxies[m_next]))
        return m_proxies[m_next++];
    ATxProxy* const* found = m_byKey.Find(HashKeyOf(key), hasKey);
    return found ? *found : nullptr;
}

void ATxCandidates::Add(ATxProxy& proxy)
{
    const uint32_t hashKey = HashKeyOf(proxy.Key());
    const auto hasKey = [&](const ATxProxy* other) { return std::ranges::equal(other->Key(), proxy.Key()); };
    if (m_byKey.Find(hashKey, hasKey))
        m_areKeysDistinct = false;
    m_proxies.push_back(&proxy);
    m_byKey.Add(hashKey, &proxy);
}

void ATxCandidates::Remove(const ATxProxy& proxy)
{
    m_proxies.erase(std::find(m_proxies.rbegin(), m_proxies.rend(), &proxy).base() - 1);
    m_byKey.Take(HashKeyOf(proxy.Key()), [&](const ATxProxy* entry) { return entry == &proxy; });
}

void ATxCandidates::MakeRoomFor(size_t count)
{
    m_proxies.reserve(m_proxies.size() + count);
    m_byKey.MakeRoomFor(count);
}

const ATxCandidates& ATxProxyIndex::Candidates(std::span<ATxProxy* const> proxies, int32_t objectType)
{
    const std::span<ATxProxy* const> appended = proxies.subspan(m_indexedCount);
    if (appended.size() > 1)
    {
        std::map<int32_t, size_t> counts;
        for (const ATxProxy* proxy : appended)
            ++counts[proxy->ObjectType()];
        for (const auto& [type, count] : counts)
            m_byType[type].MakeRoomFor(count);
    }
    for (ATxProxy* proxy : appended)
        m_byType[proxy->ObjectType()].Add(*proxy);
    m_indexedCount = proxies.size();
    return m_byType[objectType];
}

void ATxProxyIndex::Remove(const ATxProxy& proxy, size_t position)
{
    if (position >= m_indexedCount)
        return;
    m_byType[proxy.ObjectType()].Remove(proxy);
    --m_indexedCount;
}
