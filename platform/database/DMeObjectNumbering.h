#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class DMeVMeta;

/// Numbers objects from 1 as they are first met, without reading them. Internal to the database.
class DMeObjectNumbering
{
public:
    uint32_t NumberOf(const DMeVMeta* object);

    /// In the order of their numbers.
    const std::vector<const DMeVMeta*>& Objects() const { return m_objects; }

private:
    /// The numbers of the first objects met in the blocks of one chunk of an arena; 0 for none.
    struct ChunkNumbers
    {
        const void* chunk = nullptr;
        std::unique_ptr<uint32_t[]> numbers;
        size_t blocks = 0;
    };

    /// Where the object's number is, or the place that it would take.
    uint32_t& SlotOf(const DMeVMeta* object);
    ChunkNumbers& NumbersOf(const void* chunk, size_t blocks);
    ChunkNumbers& AddNumbersOf(const void* chunk, size_t blocks);

    std::vector<const DMeVMeta*> m_objects;
    std::unordered_map<const void*, ChunkNumbers> m_chunks;
    std::array<ChunkNumbers*, 64> m_recentChunks{}; ///< By the low bits of their page numbers.
    /// Objects outside the arenas, and those that share a block with one numbered before.
    std::unordered_map<const DMeVMeta*, uint32_t> m_others;
};
