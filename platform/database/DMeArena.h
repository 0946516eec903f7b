#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <utility>

class DMeSegment;
class DMeSegmentObject;

/// The memory of one segment. Blocks are cut from aligned pages that a process-wide table maps back to their segment,
/// so that any address can be traced to its segment and block in constant time. Internal to the database.
class DMeArena
{
public:
    enum class BlockKind
    {
        kStorage,
        kObject
    };

    /// Chunks lie on pages of this many address bits.
    static constexpr size_t kPageBits = 14;

    explicit DMeArena(DMeSegment& segment);
    DMeArena(const DMeArena&) = delete;
    DMeArena& operator=(const DMeArena&) = delete;
    ~DMeArena();

    void* Allocate(size_t size, BlockKind kind);

    /// While one lives no freed block of any arena is handed out again, so a stale pointer keeps naming an empty block.
    /// The pages of a segment that closes meanwhile belong to no segment until the last pause ends.
    class [[nodiscard]] ReusePause
    {
    public:
        ReusePause() { ++s_pauses; }
        ReusePause(const ReusePause&) = delete;
        ReusePause& operator=(const ReusePause&) = delete;
        ~ReusePause()
        {
            if (--s_pauses == 0)
                EndPause();
        }
    };

    /// @return false, having done nothing, when the block belongs to no arena.
    static bool Free(void* block);

    static DMeSegment* SegmentOf(const void* address);

    /// The start of the block around the address; null outside every arena.
    static void* BlockOf(const void* address);

    /// The object that lives in the block around the address; null when the block is empty or is no object block.
    /// @param isObjectBlock when given, tells which.
    static DMeSegmentObject* TenantOf(const void* address, bool* isObjectBlock = nullptr);

    /// Makes the object the tenant of its block, unless the block has one or is no object block.
    /// @return the block's segment when it did, else null.
    static DMeSegment* Claim(DMeSegmentObject& object);

    /// Empties the object's block when the object is its tenant.
    /// @return whether it was.
    static bool Vacate(const DMeSegmentObject& object);

    /// Where an address lies among the blocks of the arenas. The chunk's start is null outside every arena.
    struct Place
    {
        const void* chunk;
        size_t block;
        size_t blocks; ///< Of the chunk.
    };
    static Place PlaceOf(const void* address);

    struct Chunk;

private:
    /// The blocks of one size and kind.
    struct Pool
    {
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::deque<std::byte*> freed;
    };

    std::byte* TakeBlock(size_t blockSize, BlockKind kind);
    Chunk& AddChunk(size_t blockSize, BlockKind kind, Pool* pool);
    void Release(Chunk& chunk, std::byte* block);

    /// Frees the pages that the chunks let go of during the pause.
    static void EndPause();

    static inline int s_pauses = 0;

    DMeSegment& m_segment;
    static constexpr size_t kSizeClasses = 36;

    /// By kind and block size, made when first used.
    std::array<std::unique_ptr<Pool>, 2 * kSizeClasses> m_pools;
    std::map<const std::byte*, std::unique_ptr<Chunk>> m_chunks;
};
