#pragma once

#include "platform/Export.h"

#include <cstddef>

/// Memory that is accounted for apart from the rest of the process and goes with the heap. Not synchronised.
class KQ_API PrivateHeap
{
public:
    PrivateHeap() = default;
    PrivateHeap(const PrivateHeap&) = delete;
    PrivateHeap& operator=(const PrivateHeap&) = delete;
    /// Frees the blocks that are left; it runs no destructors.
    ~PrivateHeap();

    /// Not zeroed, and aligned as operator new aligns. Throws std::bad_alloc.
    [[nodiscard]] void* Allocate(size_t size);
    /// Null is ignored.
    void Free(void* memory);

    size_t BlockCount() const { return m_blockCount; }

private:
    /// Stands before each block and links it into a ring.
    struct alignas(std::max_align_t) Header
    {
        Header* previous;
        Header* next;
    };

    Header m_ring{&m_ring, &m_ring};
    size_t m_blockCount = 0;
};
