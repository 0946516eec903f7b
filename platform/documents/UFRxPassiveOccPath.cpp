/*
 * Stores a path of ids inside the object until it outgrows the array, then in a block. The block's
 * capacity marks the switch, so a path that has a block keeps using it even when a shorter path is
 * assigned.
 */
#include "platform/documents/UFRxPassiveOccPath.h"

#include <algorithm>

UFRxPassiveOccPath& UFRxPassiveOccPath::operator=(const UFRxPassiveOccPath& other)
{
    // Assigning to itself would read from the ids being overwritten.
    if (this != &other)
        Assign(other.Ids());
    return *this;
}

std::span<const uint32_t> UFRxPassiveOccPath::Ids() const
{
    if (IsInline())
        return {m_inline.data(), m_inlineCount};
    return m_block;
}

void UFRxPassiveOccPath::Append(uint32_t id)
{
    if (IsInline() && m_inlineCount < kInlineCapacity)
    {
        m_inline[m_inlineCount++] = id;
        return;
    }
    if (IsInline())
    {
        // The eighth id moves the full array to a block of 14; later growth by half asks for 21,
        // then 31.
        m_block.reserve(2 * kInlineCapacity);
        m_block.assign(m_inline.begin(), m_inline.end());
    }
    else if (m_block.size() == m_block.capacity())
    {
        m_block.reserve(m_block.size() + m_block.size() / 2);
    }
    m_block.push_back(id);
}

void UFRxPassiveOccPath::Assign(std::span<const uint32_t> ids)
{
    m_inlineCount = 0;
    if (IsInline() && ids.size() <= kInlineCapacity)
    {
        std::ranges::copy(ids, m_inline.begin());
        m_inlineCount = static_cast<uint8_t>(ids.size());
    }
    else
    {
        m_block.assign(ids.begin(), ids.end());
    }
}

bool UFRxPassiveOccPath::operator==(const UFRxPassiveOccPath& other) const
{
    return std::ranges::equal(Ids(), other.Ids());
}
