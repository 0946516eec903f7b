#pragma once

#include "platform/util/Bytes.h"
#include "platform/util/HashKeyIndex.h"

#include <map>

class ATxProxy;

/// The proxies of one object type, in the order of their manager's list.
class ATxCandidates
{
public:
    const std::vector<ATxProxy*>& All() const { return m_proxies; }

    /// The first with that key; null when there is none. A host that asks about its objects in their order finds each
    /// proxy next to the one found before, without a search.
    ATxProxy* WithKey(ByteView key) const;

    void Add(ATxProxy& proxy);
    /// Spares the index from growing step by step while so many proxies are added.
    void MakeRoomFor(size_t count);
    void Remove(const ATxProxy& proxy);

private:
    static uint32_t HashKeyOf(ByteView key);

    std::vector<ATxProxy*> m_proxies;
    HashKeyIndex<ATxProxy*> m_byKey; ///< By the hash of the key, in the order of the list.
    bool m_areKeysDistinct = true;
    mutable size_t m_next = 0; ///< The place after that of the proxy found last, while it is known.
};

/// Groups a manager's proxies by object type. It learns of appended proxies only when it is next asked.
class ATxProxyIndex
{
public:
    /// @param proxies the manager's list.
    const ATxCandidates& Candidates(std::span<ATxProxy* const> proxies, int32_t objectType);

    /// Call it before the proxy at that position leaves the list.
    void Remove(const ATxProxy& proxy, size_t position);

private:
    std::map<int32_t, ATxCandidates> m_byType;
    size_t m_indexedCount = 0;
};
