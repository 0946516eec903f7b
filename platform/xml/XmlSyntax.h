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

/// Whether the text, standing between markup, would be taken for indentation.
constexpr bool IsLayout(const auto& text)
{
    return std::ranges::all_of(text, [](auto c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace XmlSyntax
