#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

/// A hash table from 32-bit keys to values, in which a key may repeat and the values of one key keep their order.
/// It lies in two arrays, since a large index, such as that of a big selection set, spends most of its time waiting
/// for memory.
template <class Value>
class HashKeyIndex
{
public:
    void Add(uint32_t key, const Value& value)
    {
        MakeRoomFor(1);
        Link(key, value);
    }

    /// Spares the table from growing step by step while so many values are added.
    void MakeRoomFor(size_t count)
    {
        if (m_entries.size() + count > m_buckets.size())
            Rebuild(m_count + std::max(count, m_count));
    }

    /// The oldest value of the key that passes the test; null when there is none.
    template <class Test>
    const Value* Find(uint32_t key, Test test) const
    {
        for (uint32_t at = m_buckets.empty() ? kNone : m_buckets[BucketOf(key)]; at != kNone; at = m_entries[at].next)
        {
            if (m_entries[at].key == key && test(m_entries[at].value))
                return &m_entries[at].value;
        }
        return nullptr;
    }

    /// Removes the oldest value of the key that passes the test, and returns it; nothing when there is none.
    template <class Test>
    std::optional<Value> Take(uint32_t key, Test test)
    {
        if (m_count == 0)
            return std::nullopt;
        uint32_t* const link =
            LinkTo(m_buckets[BucketOf(key)], [&](const Entry& entry) { return entry.key == key && test(entry.value); });
        if (!link)
            return std::nullopt;
        std::optional<Value> value = std::move(m_entries[*link].value);
        Drop(*link);
        return value;
    }

    /// Looks under the other keys too when the value is not under this one.
    void Remove(uint32_t likelyKey, const Value& value)
    {
        if (m_count == 0 || Unlink(m_buckets[BucketOf(likelyKey)], value))
            return;
        for (uint32_t& bucket : m_buckets)
        {
            if (Unlink(bucket, value))
                return;
        }
    }

    /// Calls the function with each key and its value. The values of one key come in their order.
    template <class Function>
    void ForEach(Function function) const
    {
        for (const Entry& entry : m_entries)
        {
            if (entry.next != kRemoved)
                function(entry.key, entry.value);
        }
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr uint32_t kRemoved = UINT32_MAX - 1;

    struct Entry
    {
        uint32_t key;
        uint32_t next; ///< In the same bucket.
        Value value;
    };

    size_t BucketOf(uint32_t key) const { return key % static_cast<uint32_t>(m_buckets.size()); }

    void Link(uint32_t key, const Value& value)
    {
        uint32_t* link = &m_buckets[BucketOf(key)];
        while (*link != kNone)
            link = &m_entries[*link].next;
        *link = static_cast<uint32_t>(m_entries.size());
        m_entries.push_back({key, kNone, value});
        ++m_count;
    }

    /// The link that leads to the first entry of the bucket's chain that passes the test; null when none does.
    template <class Test>
    uint32_t* LinkTo(uint32_t& bucket, Test test)
    {
        for (uint32_t* link = &bucket; *link != kNone; link = &m_entries[*link].next)
        {
            if (test(m_entries[*link]))
                return link;
        }
        return nullptr;
    }

    bool Unlink(uint32_t& bucket, const Value& value)
    {
        uint32_t* const link = LinkTo(bucket, [&](const Entry& entry) { return entry.value == value; });
        if (link)
            Drop(*link);
        return link != nullptr;
    }

    /// Takes the entry out of its chain, and leaves it empty.
    void Drop(uint32_t& link)
    {
        Entry& entry = m_entries[link];
        link = entry.next;
        entry = {0, kRemoved, {}};
        --m_count;
    }

    /// Drops the removed entries. A prime number of buckets spreads keys that are addresses.
    void Rebuild(size_t capacity)
    {
        HashKeyIndex rebuilt;
        rebuilt.m_buckets.assign(PrimeAbove(capacity), kNone);
        rebuilt.m_entries.reserve(rebuilt.m_buckets.size());
        ForEach([&](uint32_t key, const Value& value) { rebuilt.Link(key, value); });
        *this = std::move(rebuilt);
    }

    static size_t PrimeAbove(size_t number)
    {
        for (++number;; ++number)
        {
            size_t divisor = 2;
            while (divisor * divisor <= number && number % divisor != 0)
                ++divisor;
            if (divisor * divisor > number)
                return number;
        }
    }

    std::vector<uint32_t> m_buckets;
    std::vector<Entry> m_entries; ///< Oldest first; never more than there are buckets.
    size_t m_count = 0;
};
