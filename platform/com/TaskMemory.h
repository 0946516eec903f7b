#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <memory>
#include <string_view>

/// Allocates a block whose ownership crosses an interface. Null when memory runs out.
KQ_API void* CoTaskMemAlloc(size_t size);

/// Frees a block of the task allocator; null is allowed.
KQ_API void CoTaskMemFree(void* block);

/// Copies bytes into a new block of the task allocator. Throws `std::bad_alloc` when memory runs out.
KQ_API void* CoTaskMemCopy(const void* source, size_t size);

/// Copies a text, with a terminator, into a new block of the task allocator.
KQ_API wchar_t* CoTaskMemCopyText(std::wstring_view text);
KQ_API char* CoTaskMemCopyText(std::string_view text);

struct TaskMemoryDeleter
{
    void operator()(void* block) const { CoTaskMemFree(block); }
};

/// Owns a block of the task allocator.
template <class T>
using TaskMemoryPtr = std::unique_ptr<T, TaskMemoryDeleter>;
