#include "platform/database/DMeObjectNumbering.h"

#include "platform/database/DMeArena.h"

inline DMeObjectNumbering::ChunkNumbers& DMeObjectNumbering::NumbersOf(const void* chunk, size_t blocks)
{
    const size_t page = reinterpret_cast<uintptr_t>(chunk) >> DMeArena::kPageBits;
    ChunkNumbers* recent = m_recentChunks[page % m_recentChunks.size()];
    return recent && recent->chunk == chunk ? *recent : AddNumbersOf(chunk, blocks);
}

DMeObjectNumbering::ChunkNumbers& DMeObjectNumbering::AddNumbersOf(const void* chunk, size_t blocks)
{
    ChunkNumbers& numbers = m_chunks[chunk];
    if (!numbers.chunk)
        numbers = {chunk, std::make_unique<uint32_t[]>(blocks), blocks};
    const size_t page = reinterpret_cast<uintptr_t>(chunk) >> DMeArena::kPageBits;
    m_recentChunks[page % m_recentChunks.size()] = &numbers;
    return numbers;
}

uint32_t DMeObjectNumbering::NumberOf(const DMeVMeta* object)
{
    uint32_t& number = SlotOf(object);
    if (number == 0)
    {
        m_objects.push_back(object);
        number = static_cast<uint32_t>(m_objects.size());
    }
    return number;
}

// A save meets the objects of a segment in the order of their making, and so mostly in the blocks of a few chunks at a
// time: a number beside its block is found without a search.
uint32_t& DMeObjectNumbering::SlotOf(const DMeVMeta* object)
{
    const DMeArena::Place place = DMeArena::PlaceOf(object);
    if (place.chunk)
    {
        ChunkNumbers& numbers = NumbersOf(place.chunk, place.blocks);
        // A chunk that was freed and made again may have other blocks.
        if (place.block < numbers.blocks)
        {
            uint32_t& number = numbers.numbers[place.block];
            if (number == 0 || m_objects[number - 1] == object)
                return number;
        }
    }
    return m_others[object];
}
