/*
 * Replaces the global operator new and delete, so that both forms of new defined here pass through
 * one function that raises an atomic counter before it asks for the memory. A caller reads the
 * counter before and after some work, and the difference is what that work allocated.
 */
#include "bench/AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // Rounds up to a multiple of the alignment, for aligned_alloc: 20 bytes aligned to 16 become
    // 32.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    for (;;)
    {
        // malloc may answer a request for no bytes with null, which would look like a failure
        // here, so at least one is asked for.
        void* memory = alignment <= alignof(std::max_align_t)
                           ? std::malloc(rounded == 0 ? 1 : rounded)
                           : std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
        if (memory != nullptr)
            return memory;
        // A handler that returns may have freed memory, so the loop tries again; without one the
        // failure is thrown.
        if (const std::new_handler handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}

} // namespace

uint64_t AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}

// The nothrow and array forms call these, as the standard library's own do.
void* operator new(std::size_t size)
{
    return Allocate(size, alignof(std::max_align_t));
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
