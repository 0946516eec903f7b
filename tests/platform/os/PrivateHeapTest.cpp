#include "platform/os/PrivateHeap.h"

#include <gtest/gtest.h>

#include <cstring>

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

    EXPECT_THROW(std::ignore = heap.Allocate(SIZE_MAX), std::bad_alloc);
    EXPECT_EQ(heap.BlockCount(), 2u);
}
