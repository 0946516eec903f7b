/*
 * Keeps each text in one task-allocator block: length, characters, terminator. Callers hold the
 * address of the characters, so freeing and measuring step back by one.
 */
#include "platform/com/Bstr.h"

#include "platform/com/TaskMemory.h"

#include <algorithm>

// The length is kept in one more character, just before the text.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));

BSTR SysAllocStringLen(const wchar_t* text, uint32_t length)
{
    // "abc" takes five characters: the length 3, the text, the zero.
    auto* block = static_cast<wchar_t*>(CoTaskMemAlloc((size_t{length} + 2) * sizeof(wchar_t)));
    if (!block)
        return nullptr;
    block[0] = static_cast<wchar_t>(length);
    *std::copy_n(text, length, block + 1) = L'\0';
    return block + 1;
}

void SysFreeString(BSTR text)
{
    if (text)
        CoTaskMemFree(text - 1);
}

uint32_t SysStringLen(const wchar_t* text)
{
    return text ? static_cast<uint32_t>(text[-1]) : 0;
}
