#include "platform/database/DMeArena.h"

#include "platform/os/Poisoning.h"
#include "platform/util/Immortal.h"

#include <sys/mman.h>

#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <limits>
#include <new>
#include <vector>

#if defined(KQ_ADDRESS_SANITIZER) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

constexpr size_t kAddressBits = 48;
constexpr size_t kPageBits = DMeArena::kPageBits;
constexpr size_t kLeafBits = 16;
constexpr size_t kPageSize = size_t{1} << kPageBits;
constexpr size_t kLeafSize = size_t{1} << kLeafBits;

constexpr size_t kAlignment = alignof(std::max_align_t);
constexpr size_t kLargestFineBlock = 512;

/// An object that can live in a segment holds a pointer, so it lies a multiple of this many bytes into its block.
constexpr size_t kTenantUnit = alignof(void*);
constexpr size_t kLargestPooledBlock = kPageSize / 2;

struct Page
{
    DMeSegment* segment = nullptr;
    DMeArena::Chunk* chunk = nullptr;
};

using Leaf = std::array<Page, kLeafSize>;

// Leaves are never freed: addresses are looked up until the last static object has gone.
constinit std::array<Leaf*, size_t{1} << (kAddressBits - kPageBits - kLeafBits)> g_leaves{};

size_t PageNumber(const void* address)
{
    return reinterpret_cast<uintptr_t>(address) >> kPageBits;
}

Page FindPage(const void* address)
{
    const size_t number = PageNumber(address);
    const size_t leaf = number >> kLeafBits;
    return leaf < g_leaves.size() && g_leaves[leaf] ? (*g_leaves[leaf])[number % kLeafSize] : Page{};
}

void SetPages(const std::byte* start, size_t size, Page page)
{
    for (size_t number = PageNumber(start); number < PageNumber(start + size); ++number)
    {
        Leaf*& leaf = g_leaves.at(number >> kLeafBits);
        if (!leaf)
            leaf = new Leaf;
        (*leaf)[number % kLeafSize] = page;
    }
}

size_t RoundUp(size_t size, size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

size_t BlockSizeFor(size_t size)
{
    if (size > std::numeric_limits<size_t>::max() / 2)
        throw std::bad_alloc();
    size = std::max(size + kGuardBytes, kAlignment);
    if (size <= kLargestFineBlock)
        return RoundUp(size, kAlignment);
    return size <= kLargestPooledBlock ? std::bit_ceil(size) : RoundUp(size, kPageSize);
}

/// The pooled block sizes are the multiples of the alignment up to the largest fine block, then powers of two.
constexpr size_t SizeClassOf(size_t blockSize)
{
    constexpr size_t kFineClasses = kLargestFineBlock / kAlignment;
    if (blockSize <= kLargestFineBlock)
        return blockSize / kAlignment - 1;
    return kFineClasses + std::bit_width(blockSize - 1) - std::bit_width(kLargestFineBlock);
}

/// What the blocks of a region point to stays reachable for the leak checker.
void KeepReachable([[maybe_unused]] const void* region, [[maybe_unused]] size_t size)
{
#if defined(KQ_ADDRESS_SANITIZER) && __has_include(<sanitizer/lsan_interface.h>)
    __lsan_register_root_region(region, size);
#endif
}

/// The pages of chunks. Single pages are cut from regions that are mapped from the system: the allocator of the heap
/// would put each on a boundary of its own size, with memory to spare around it. Longer runs come from the heap.
///
/// A freed page is kept for the next chunk rather than given back: a document that is opened after another has been
/// closed finds its pages in memory, which it would otherwise have to fault in again.
class PageSource
{
public:
    static PageSource& Get()
    {
        static const Immortal<PageSource> source;
        return *source;
    }

    std::byte* Take(size_t size)
    {
        if (size != kPageSize)
            return static_cast<std::byte*>(::operator new (size, std::align_val_t{kPageSize}));
        if (m_freed.size() > kRestingBlocks)
        {
            std::byte* page = m_freed.front();
            m_freed.pop_front();
            return page;
        }
        if (m_next == m_end)
            AddRegion();
        return std::exchange(m_next, m_next + kPageSize);
    }

    /// @param isPaused whether the pages are to wait until EndPause.
    void Give(std::byte* start, size_t size, bool isPaused)
    {
        ASAN_POISON_MEMORY_REGION(start, size);
        if (isPaused)
            m_waiting.emplace_back(start, size);
        else
            Free(start, size);
    }

    void EndPause()
    {
        for (const auto& [start, size] : std::exchange(m_waiting, {}))
            Free(start, size);
    }

private:
    static constexpr size_t kRegionSize = size_t{2} << 20;

    void AddRegion()
    {
        // Mapped with a page to spare, so that it can start on a page boundary.
        const size_t mapped = kRegionSize + kPageSize;
        auto* const address =
            static_cast<std::byte*>(mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (address == MAP_FAILED)
            throw std::bad_alloc();
        auto* const start = reinterpret_cast<std::byte*>(RoundUp(reinterpret_cast<uintptr_t>(address), kPageSize));
        if (start != address)
            munmap(address, static_cast<size_t>(start - address));
        if (start + kRegionSize != address + mapped)
            munmap(start + kRegionSize, static_cast<size_t>(address + mapped - (start + kRegionSize)));
        KeepReachable(start, kRegionSize);
        m_next = start;
        m_end = start + kRegionSize;
    }

    void Free(std::byte* start, size_t size)
    {
        if (size == kPageSize)
            return m_freed.push_back(start);
        ASAN_UNPOISON_MEMORY_REGION(start, size);
        ::operator delete (start, std::align_val_t{kPageSize});
    }

    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::deque<std::byte*> m_freed;
    /// Given while the arenas paused, with their sizes.
    std::vector<std::pair<std::byte*, size_t>> m_waiting;
};

} // namespace

/// One page of equal blocks, or the run of pages of one large block.
struct DMeArena::Chunk
{
    Chunk(DMeArena& arena, size_t blockSize, BlockKind kind, Pool* pool)
        : arena(arena),
          pool(pool),
          blockSize(blockSize),
          size(RoundUp(blockSize, kPageSize)),
          holdsObjects(kind == BlockKind::kObject),
          tenants(holdsObjects && pool ? size / blockSize + 1 : 0),
          start(PageSource::Get().Take(size))
    {
        SetPages(start, size, {&arena.m_segment, this});
        ASAN_POISON_MEMORY_REGION(start, size);
    }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk()
    {
        SetPages(start, size, {});
        PageSource::Get().Give(start, size, s_pauses > 0);
    }

    size_t IndexOf(const void* address) const
    {
        return static_cast<size_t>(static_cast<const std::byte*>(address) - start) / blockSize;
    }

    DMeSegmentObject* Tenant(size_t index) const
    {
        if (!pool)
            return soleTenant;
        const uint16_t slot = tenants[index];
        return slot == 0 ? nullptr
                         : reinterpret_cast<DMeSegmentObject*>(start + index * blockSize + (slot - 1) * kTenantUnit);
    }

    /// The pooled block around the address, and what its tenant slot holds when the tenant lies there.
    std::pair<size_t, uint16_t> SlotOf(const void* address) const
    {
        const auto offset = static_cast<size_t>(static_cast<const std::byte*>(address) - start);
        const size_t index = offset / blockSize;
        return {index, static_cast<uint16_t>((offset - index * blockSize) / kTenantUnit + 1)};
    }

    DMeArena& arena;
    Pool* const pool; ///< Null for a large block.
    const size_t blockSize;
    const size_t size;
    const bool holdsObjects;
    /// Of a chunk of pooled object blocks: for each block, 0 when it is empty, else one more than how many units its
    /// tenant lies into it. A pooled block is too small for more.
    std::vector<uint16_t> tenants;
    DMeSegmentObject* soleTenant = nullptr; ///< Of a large object block.
    std::byte* const start;
};

static_assert(kLargestPooledBlock / kTenantUnit < std::numeric_limits<uint16_t>::max());

DMeArena::DMeArena(DMeSegment& segment) : m_segment(segment) {}

DMeArena::~DMeArena() = default;

void* DMeArena::Allocate(size_t size, BlockKind kind)
{
    std::byte* block = TakeBlock(BlockSizeFor(size), kind);
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

bool DMeArena::Free(void* block)
{
    Chunk* chunk = FindPage(block).chunk;
    if (chunk)
        chunk->arena.Release(*chunk, static_cast<std::byte*>(block));
    return chunk != nullptr;
}

DMeSegment* DMeArena::SegmentOf(const void* address)
{
    return FindPage(address).segment;
}

void* DMeArena::BlockOf(const void* address)
{
    const Chunk* chunk = FindPage(address).chunk;
    return chunk ? chunk->start + chunk->IndexOf(address) * chunk->blockSize : nullptr;
}

DMeSegmentObject* DMeArena::TenantOf(const void* address, bool* isObjectBlock)
{
    const Chunk* chunk = FindPage(address).chunk;
    const bool holdsObjects = chunk && chunk->holdsObjects;
    if (isObjectBlock)
        *isObjectBlock = holdsObjects;
    return holdsObjects ? chunk->Tenant(chunk->IndexOf(address)) : nullptr;
}

DMeSegment* DMeArena::Claim(DMeSegmentObject& object)
{
    const Page page = FindPage(&object);
    Chunk* chunk = page.chunk;
    if (!chunk || !chunk->holdsObjects)
        return nullptr;
    if (!chunk->pool)
    {
        if (chunk->soleTenant)
            return nullptr;
        chunk->soleTenant = &object;
        return page.segment;
    }
    const auto [index, slot] = chunk->SlotOf(&object);
    if (chunk->tenants[index] != 0)
        return nullptr;
    chunk->tenants[index] = slot;
    return page.segment;
}

bool DMeArena::Vacate(const DMeSegmentObject& object)
{
    Chunk* chunk = FindPage(&object).chunk;
    if (!chunk || !chunk->holdsObjects)
        return false;
    if (!chunk->pool)
    {
        if (chunk->soleTenant != &object)
            return false;
        chunk->soleTenant = nullptr;
        return true;
    }
    const auto [index, slot] = chunk->SlotOf(&object);
    if (chunk->tenants[index] != slot)
        return false;
    chunk->tenants[index] = 0;
    return true;
}

DMeArena::Place DMeArena::PlaceOf(const void* address)
{
    const Chunk* chunk = FindPage(address).chunk;
    return chunk ? Place{chunk->start, chunk->IndexOf(address), chunk->size / chunk->blockSize} : Place{nullptr, 0, 0};
}

std::byte* DMeArena::TakeBlock(size_t blockSize, BlockKind kind)
{
    if (blockSize > kLargestPooledBlock)
        return AddChunk(blockSize, kind, nullptr).start;

    static_assert(SizeClassOf(kLargestPooledBlock) == kSizeClasses - 1);
    std::unique_ptr<Pool>& pooled = m_pools[SizeClassOf(blockSize) + (kind == BlockKind::kObject ? kSizeClasses : 0)];
    if (!pooled)
        pooled = std::make_unique<Pool>();
    Pool& pool = *pooled;
    if (s_pauses == 0 && pool.freed.size() > kRestingBlocks)
    {
        std::byte* block = pool.freed.front();
        pool.freed.pop_front();
        return block;
    }
    if (pool.next == pool.end)
    {
        pool.next = AddChunk(blockSize, kind, &pool).start;
        pool.end = pool.next + kPageSize / blockSize * blockSize;
    }
    return std::exchange(pool.next, pool.next + blockSize);
}

DMeArena::Chunk& DMeArena::AddChunk(size_t blockSize, BlockKind kind, Pool* pool)
{
    auto chunk = std::make_unique<Chunk>(*this, blockSize, kind, pool);
    const std::byte* start = chunk->start;
    return *m_chunks.emplace(start, std::move(chunk)).first->second;
}

void DMeArena::EndPause()
{
    PageSource::Get().EndPause();
}

void DMeArena::Release(Chunk& chunk, std::byte* block)
{
    ASAN_POISON_MEMORY_REGION(block, chunk.blockSize);
    // A large object that is freed during a pause keeps its pages until the segment closes.
    if (chunk.pool)
        chunk.pool->freed.push_back(block);
    else if (s_pauses == 0 || !chunk.holdsObjects)
        m_chunks.erase(block);
}
