/*
 * Hands out nodes from the free list first, then from the unused rest of the last block, and adds
 * a block when neither has room.
 */
#include "kq/attributes/NodePool.h"

#include <algorithm>
#include <utility>

void* NodePool::Take(size_t size)
{
    if (m_free)
    {
        ++m_taken;
        return std::exchange(m_free, m_free->next);
    }
    // Rounded up so that a free node's link fits and is aligned: with 8-byte pointers, 20 becomes
    // 24.
    size = std::max((size + alignof(FreeNode) - 1) / alignof(FreeNode) * alignof(FreeNode), sizeof(FreeNode));
    if (static_cast<size_t>(m_end - m_unused) < size)
    {
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size * kNodesPerBlock));
        m_unused = m_blocks.back().get();
        m_end = m_unused + size * kNodesPerBlock;
    }
    ++m_taken;
    return std::exchange(m_unused, m_unused + size);
}

void NodePool::Give(void* node) noexcept
{
    if (--m_taken == 0)
    {
        m_blocks.clear();
        // The list ran through the blocks just freed.
        m_free = nullptr;
        m_unused = m_end = nullptr;
        return;
    }
    m_free = new (node) FreeNode{m_free};
}
