#pragma once

#include "platform/Export.h"

/// Unicode character properties and simple case mappings, the same in every language and process locale.
namespace HNx
{

/// `IsSpace` for characters above U+007F.
KQ_API bool IsSpaceBeyondAscii(wchar_t c);

/// The property White_Space. Names and numbers are tested character by character, and nearly all are ASCII.
inline bool IsSpace(wchar_t c)
{
    return c < 0x80 ? c == L' ' || (c >= L'\t' && c <= L'\r') : IsSpaceBeyondAscii(c);
}

/// The category Cc, which Unicode promises never to change.
inline bool IsControl(wchar_t c)
{
    return (c >= 0 && c < 0x20) || (c >= 0x7F && c < 0xA0);
}

KQ_API wchar_t ToLower(wchar_t c);
KQ_API wchar_t ToUpper(wchar_t c);

} // namespace HNx
