#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

/// What the reader and the writer of XML must agree on.
namespace XmlSyntax
{

struct Entity
{
    std::wstring_view name;
    wchar_t character;
};

inline constexpr Entity kEntities[] = {{L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'}, {L"apos", L'\''}};

/// Control characters pass although XML 1.0 has none: a stored text may hold them, and must not be lost.
constexpr bool IsCharacter(uint32_t c)
{
    return c != 0 && (c < 0xD800 || c > 0xDFFF) && c <= 0x10FFFF;
}

constexpr bool IsWhiteSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

/// Whether it is one of those that pass here and that a strict reader refuses.
constexpr bool IsRestricted(wchar_t c)
{
    return (c < L' ' && !IsWhiteSpace(c)) || c == 0xFFFE || c == 0xFFFF;
}

/// Whether the text, standing between markup, would be taken for indentation.
constexpr bool IsLayout(const auto& text)
{
    return std::ranges::all_of(text, IsWhiteSpace);
}

} // namespace XmlSyntax
