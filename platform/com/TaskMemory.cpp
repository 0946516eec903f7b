/*
 * Wraps `malloc` and `free` as the task allocator. The plain allocation reports failure by null,
 * while the copying functions go through `AllocateOrThrow` and throw.
 */
#include "platform/com/TaskMemory.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{

template <class T>
T* AllocateOrThrow(size_t count)
{
    void* block = CoTaskMemAlloc(count * sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}

template <class Char>
Char* CopyText(std::basic_string_view<Char> text)
{
    // Zeros inside the text are copied as well, but a reader relying on the terminator stops at
    // the first.
    Char* copy = AllocateOrThrow<Char>(text.size() + 1);
    *std::ranges::copy(text, copy).out = Char();
    return copy;
}

} // namespace

void* CoTaskMemAlloc(size_t size)
{
    // `malloc(0)` may answer null, which callers would take for lack of memory.
    return std::malloc(std::max<size_t>(size, 1));
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}

void* CoTaskMemCopy(const void* source, size_t size)
{
    std::byte* copy = AllocateOrThrow<std::byte>(size);
    std::copy_n(static_cast<const std::byte*>(source), size, copy);
    return copy;
}

wchar_t* CoTaskMemCopyText(std::wstring_view text)
{
    return CopyText(text);
}

char* CoTaskMemCopyText(std::string_view text)
{
    return CopyText(text);
}
