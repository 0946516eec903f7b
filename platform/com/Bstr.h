#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string_view>

/// A terminated text that also knows its length, so that it may hold zeros. Null stands for the empty text.
using BSTR = wchar_t*;

/// A copy of the first `length` characters. Null when memory runs out.
KQ_API BSTR SysAllocStringLen(const wchar_t* text, uint32_t length);

KQ_API void SysFreeString(BSTR text);
KQ_API uint32_t SysStringLen(const wchar_t* text);

inline BSTR MakeBstr(std::wstring_view text)
{
    return SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()));
}

inline std::wstring_view BstrView(const wchar_t* text)
{
    return {text, SysStringLen(text)};
}
