#pragma once

#include "platform/database/DMeAllocator.h"

#include <array>
#include <cstdint>
#include <span>

/// The way down an assembly as the ids of its occurrences, which needs none of their documents to be open. A short path
/// lies inside the object, a longer one in a block of the object's segment.
class KQ_API UFRxPassiveOccPath
{
public:
    static constexpr size_t kInlineCapacity = 7;

    UFRxPassiveOccPath() = default;
    explicit UFRxPassiveOccPath(std::span<const uint32_t> ids) { Assign(ids); }
    UFRxPassiveOccPath(const UFRxPassiveOccPath& other) : UFRxPassiveOccPath(other.Ids()) {}
    UFRxPassiveOccPath& operator=(const UFRxPassiveOccPath& other);

    /// From the top down.
    std::span<const uint32_t> Ids() const;
    size_t Capacity() const { return IsInline() ? kInlineCapacity : m_block.capacity(); }
    void Append(uint32_t id);

    bool operator==(const UFRxPassiveOccPath& other) const;

private:
    bool IsInline() const { return m_block.capacity() == 0; }
    void Assign(std::span<const uint32_t> ids);

    uint8_t m_inlineCount = 0;
    std::array<uint32_t, kInlineCapacity> m_inline{};
    DMeVector<uint32_t> m_block;
};
