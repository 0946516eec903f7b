/*
 * Exercises a private heap by its observable effects: alignment, block count, contents that stay
 * intact and addresses that come back after a free. Blocks still live when a heap goes out of
 * scope are left to its destructor.
 */
#include "platform/os/PrivateHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <span>

TEST(PrivateHeap, FreesInAnyOrderAndTakesTheRestWithIt)
{
    PrivateHeap heap;
    void* blocks[4];
    for (void*& block : blocks)
    {
        block = std::memset(heap.Allocate(33), 0xFF, 33);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    }
    heap.Free(blocks[1]);
    heap.Free(blocks[3]);
    heap.Free(nullptr);

    // The failed request must not count as a block: four allocated less two freed leaves 2, and
    // freeing null changes nothing.
    EXPECT_THROW(std::ignore = heap.Allocate(SIZE_MAX), std::bad_alloc);
    EXPECT_EQ(heap.BlockCount(), 2u);
}

TEST(PrivateHeap, LiveBlocksNeverOverlapAndFreedOnesAreUsedAgain)
{
    constexpr size_t kSizes[] = {0, 24, 24, 1000, 1024, 70'000};
    constexpr size_t kRounds = 30'000;
    PrivateHeap heap;
    std::mt19937 random(8);
    std::vector<std::span<uint8_t>> blocks(1'000);
    std::set<void*> smallAddresses;
    for (size_t round = 0; round < kRounds; ++round)
    {
        const size_t slot = random() % blocks.size();
        const auto mark = static_cast<uint8_t>(slot);
        std::span<uint8_t>& block = blocks[slot];
        // The mark is the slot number cut to a byte, so slots 3 and 259 share one, but a write by
        // most other slots would show here.
        ASSERT_TRUE(block.empty() || (block.front() == mark && block.back() == mark));
        heap.Free(block.data());

        const size_t size = kSizes[random() % std::size(kSizes)];
        block = {static_cast<uint8_t*>(heap.Allocate(size)), size};
        std::ranges::fill(block, mark);
        if (size <= 1000)
            smallAddresses.insert(block.data());
    }
    EXPECT_EQ(heap.BlockCount(), blocks.size());
    // At most 1,000 blocks live at once, while about 20,000 of the 30,000 requests are for 1,000
    // bytes or less, so without reuse the distinct addresses would far exceed 2,000.
    EXPECT_LT(smallAddresses.size(), 2 * blocks.size());
}

#ifdef __SANITIZE_ADDRESS__
TEST(PrivateHeap, TheAddressSanitizerSeesAFreedBlockAndAnOverrun)
{
    PrivateHeap heap;
    auto* freed = static_cast<char*>(heap.Allocate(16));
    heap.Free(freed);
    auto* live = static_cast<char*>(heap.Allocate(16));
    std::ignore = heap.Allocate(16);
    EXPECT_DEATH(*freed = 0, "AddressSanitizer");
    EXPECT_DEATH(live[16] = 0, "AddressSanitizer");
}
#endif
