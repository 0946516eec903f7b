#pragma once

// Private to the platform: lets the address sanitizer see each block that an allocator cuts from pages of its own.

#include <cstddef>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size)
#define ASAN_UNPOISON_MEMORY_REGION(address, size)
#endif

// Whether the address sanitizer is on, which one compiler says with a macro and the other with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define KQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_ADDRESS_SANITIZER 1
#endif
#endif

// Under the address sanitizer blocks are kept apart, and a freed one rests for a while before it is used again.
#ifdef KQ_ADDRESS_SANITIZER
inline constexpr size_t kGuardBytes = alignof(std::max_align_t);
inline constexpr size_t kRestingBlocks = 256;
#else
inline constexpr size_t kGuardBytes = 0;
inline constexpr size_t kRestingBlocks = 0;
#endif
