/*
 * Serves small blocks from aligned pages that each hold blocks of one size, and gives each larger
 * block a page of its own. A block carries no header: its page is found by rounding its address
 * down. Pages move between the list of full ones and the lists with room as blocks are taken and
 * returned. Nothing here locks, so calls on one heap must not overlap.
 */
#include "platform/os/PrivateHeap.h"

#include "platform/os/Poisoning.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace
{

/// Also the alignment of a page, by which a block finds it.
constexpr size_t kPageSize = 0x10000;

} // namespace

/// The header of a run of equal blocks.
class alignas(std::max_align_t) PrivateHeap::Page
{
public:
    // With a header of 48 bytes, blocks of 32 bytes give (65536 - 48) / 32 = 2046 to a page. A
    // large block may run past the page size, but it starts right behind the header, so its
    // address still leads to the page.
    static Page& Create(size_t blockSize, Page*& list)
    {
        const size_t capacity = blockSize > kLargestSmallBlock ? 1 : (kPageSize - sizeof(Page)) / blockSize;
        void* memory = ::operator new (sizeof(Page) + capacity * blockSize, std::align_val_t{kPageSize});
        auto* page = new (memory) Page(blockSize, capacity);
        ASAN_POISON_MEMORY_REGION(page + 1, capacity * blockSize);
        page->Join(list);
        return *page;
    }

    // Clears the low 16 bits: 0x12340 becomes 0x10000. The block must be the address that Allocate
    // returned.
    static Page& Of(void* block) { return *reinterpret_cast<Page*>(reinterpret_cast<uintptr_t>(block) & -kPageSize); }

    void Destroy()
    {
        Leave();
        ::operator delete (this, std::align_val_t{kPageSize});
    }

    size_t BlockSize() const { return m_blockSize; }
    bool IsFull() const { return m_used == m_capacity; }

    void MoveTo(Page*& list)
    {
        Leave();
        Join(list);
    }

    // The page must not be full. Freed blocks go first, the latest one foremost. With blocks 0 to
    // 2 in use and 1 freed, the next call returns 1 and the one after it block 3.
    void* Take()
    {
        const size_t index = m_used++;
        return m_freed ? std::exchange(m_freed, NextFreed(m_freed))
                       : reinterpret_cast<std::byte*>(this + 1) + index * m_blockSize;
    }

    /// A page that has emptied hands its blocks out in the order of their addresses again.
    void GiveBack(void* block)
    {
        SetNextFreed(block, m_freed);
        // Once no block is in use the chain can be dropped, since counting starts again at block
        // 0.
        m_freed = --m_used != 0 ? block : nullptr;
    }

private:
    Page(size_t blockSize, size_t capacity) : m_blockSize(blockSize), m_capacity(capacity) {}

    // Freed blocks are chained through their first bytes, which stay poisoned.
    [[gnu::no_sanitize_address]] static void* NextFreed(void* block) { return *static_cast<void**>(block); }
    [[gnu::no_sanitize_address]] static void SetNextFreed(void* block, void* next)
    {
        *static_cast<void**>(block) = next;
    }

    void Join(Page*& list)
    {
        // Pointing at the pointer lets Leave unlink the page without knowing its list. The first
        // page of a list points into the heap object, which therefore must not move.
        m_link = &list;
        m_next = std::exchange(list, this);
        if (m_next)
            m_next->m_link = &m_next;
    }

    void Leave()
    {
        *m_link = m_next;
        if (m_next)
            m_next->m_link = m_link;
    }

    size_t m_blockSize;
    size_t m_capacity;
    size_t m_used = 0;
    void* m_freed = nullptr; ///< While there is none, the blocks in use are the first ones.
    Page** m_link = nullptr; ///< What points at this page in its list.
    Page* m_next = nullptr;
};

PrivateHeap::PrivateHeap() : m_restingBlocks(kRestingBlocks) {}

PrivateHeap::~PrivateHeap()
{
    // Destroy unlinks the page, which moves the list on. Blocks still in use go with their pages.
    const auto destroyAll = [](Page*& list) {
        while (list)
            list->Destroy();
    };
    std::ranges::for_each(m_pagesWithRoom, destroyAll);
    destroyAll(m_fullPages);
}

void* PrivateHeap::Allocate(size_t size)
{
    if (size > PTRDIFF_MAX - 2 * kPageSize)
        throw std::bad_alloc();

    // Rounds up to whole units: with an alignment of 16 and no guard, 20 bytes take 32. A size of
    // 0 still gets a block of its own.
    const size_t units = (size + kGuardBytes + kAlignment - 1) / kAlignment;
    Page& page = FindPageWithRoom(std::max<size_t>(units, 1) * kAlignment);
    void* block = page.Take();
    // Keeps full pages out of the lists with room, whose first page is used unchecked.
    if (page.IsFull())
        page.MoveTo(m_fullPages);
    // Just the size asked for is opened, so the sanitizer reports a read of the padding or guard
    // behind it.
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ++m_blockCount;
    return block;
}

void PrivateHeap::Free(void* memory)
{
    if (!memory)
        return;
    --m_blockCount;
    ASAN_POISON_MEMORY_REGION(memory, Page::Of(memory).BlockSize());
    // The block trades places with the one that has rested longest. With 256 places it is reused
    // at the 256th free after its own; until the ring has filled, null comes out.
    if (!m_restingBlocks.empty())
        std::swap(memory, m_restingBlocks[m_nextToRest++ % m_restingBlocks.size()]);
    if (memory)
        Reuse(memory);
}

PrivateHeap::Page& PrivateHeap::FindPageWithRoom(size_t blockSize)
{
    if (blockSize > kLargestSmallBlock)
        return Page::Create(blockSize, m_fullPages);
    Page*& pages = PagesWithRoom(blockSize);
    return pages ? *pages : Page::Create(blockSize, pages);
}

void PrivateHeap::Reuse(void* block)
{
    Page& page = Page::Of(block);
    if (page.BlockSize() > kLargestSmallBlock)
        return page.Destroy();
    // Must come before GiveBack, after which the page no longer counts as full and would stay in
    // the wrong list.
    if (page.IsFull())
        page.MoveTo(PagesWithRoom(page.BlockSize()));
    page.GiveBack(block);
}
