#pragma once

#include <cstddef>

// For the allocators that cut blocks from pages of their own, so that the address sanitizer still sees each block.

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size)
#define ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif

// Under the address sanitizer blocks are kept apart, and a freed one rests for a while before it is used again.
#ifdef __SANITIZE_ADDRESS__
inline constexpr size_t kGuardBytes = alignof(std::max_align_t);
inline constexpr size_t kRestingBlocks = 256;
#else
inline constexpr size_t kGuardBytes = 0;
inline constexpr size_t kRestingBlocks = 0;
#endif
