#pragma once

#include "platform/Export.h"

#include <array>
#include <cstddef>
#include <vector>

/// Memory that lies apart from the rest of the process and goes with the heap. Small blocks of one size lie side by
/// side, so that a walk over many of them touches little else; their pages are kept for later blocks of that size.
/// Not synchronised.
class KQ_API PrivateHeap
{
public:
    PrivateHeap();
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
    class Page;

    static constexpr size_t kAlignment = alignof(std::max_align_t);
    static constexpr size_t kLargestSmallBlock = 1024;

    Page*& PagesWithRoom(size_t blockSize) { return m_pagesWithRoom[blockSize / kAlignment - 1]; }
    Page& FindPageWithRoom(size_t blockSize);
    void Reuse(void* block);

    /// The heads of the lists of pages. A large block has a page to itself, which counts as full.
    std::array<Page*, kLargestSmallBlock / kAlignment> m_pagesWithRoom{};
    Page* m_fullPages = nullptr;

    std::vector<void*> m_restingBlocks; ///< A ring; empty except under the address sanitizer.
    size_t m_nextToRest = 0;
    size_t m_blockCount = 0;
};
