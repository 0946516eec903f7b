#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <string>
#include <string_view>

/// One pointer to a null-terminated text that outlives every holder of it.
template <class Char>
class HNxLiteralStr
{
public:
    constexpr HNxLiteralStr(const Char* text) : m_text(text) {}

    constexpr const Char* c_str() const { return m_text; }
    constexpr std::basic_string_view<Char> View() const { return m_text; }
    constexpr operator std::basic_string_view<Char>() const { return m_text; }

private:
    const Char* m_text;
};

/// Nothing here depends on the process locale, and a null character is a character like any other.
namespace HNx
{

/// To UTF-8. A value that is no Unicode character becomes U+FFFD.
KQ_API std::string MakeNarrowString(std::wstring_view text);
/// From UTF-8. Each byte that is not part of a well-formed sequence becomes U+FFFD.
KQ_API std::wstring MakeWideString(std::string_view text);
KQ_API bool IsValidUtf8(std::string_view text);
/// Whether no byte is beyond ASCII.
KQ_API bool IsAscii(std::string_view text);

/// A lone surrogate passes unchanged in both directions; a value above U+10FFFF becomes U+FFFD.
KQ_API std::u16string ToUtf16(std::wstring_view text);
KQ_API std::wstring FromUtf16(std::u16string_view units);
/// Little-endian, without terminator or byte-order mark. An odd last byte is ignored.
KQ_API Bytes ToUtf16Bytes(std::wstring_view text);
KQ_API std::wstring FromUtf16Bytes(ByteView bytes);
/// The number of code units of the text in UTF-16.
KQ_API size_t Utf16Size(std::wstring_view text);
/// Writes the bytes that ToUtf16Bytes gives to a place with room for them: twice the text's Utf16Size.
KQ_API void WriteUtf16Bytes(std::wstring_view text, uint8_t* destination);

/// Character for character, so the length stays.
KQ_API std::wstring MakeLowerString(std::wstring_view text);
KQ_API std::wstring MakeUpperString(std::wstring_view text);

/// The order of the UTF-16 code units, which is not the order of std::wstring above U+FFFF.
/// @return below, equal to or above 0.
KQ_API int CompareOrdinal(std::wstring_view a, std::wstring_view b);
/// CompareOrdinal of the lower-cased texts, so "_" sorts before the letters.
KQ_API int CompareNoCase(std::wstring_view a, std::wstring_view b);

inline bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

inline bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

/// The order of every map and set that is keyed by wide text.
struct OrdinalLess
{
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareOrdinal(a, b) < 0; }
};

struct NoCaseLess
{
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareNoCase(a, b) < 0; }
};

/// Without the Unicode white space at both ends.
KQ_API std::wstring_view Trim(std::wstring_view text);
/// The pieces between the separators, empty ones included; an empty text is one empty piece.
KQ_API std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator);

/// Makes a text fit one field of a line: line feed, carriage return, tab and backslash become \n, \r, \t and two
/// backslashes.
KQ_API std::wstring Escape(std::wstring_view text);
/// The inverse. A backslash before any other character stays.
KQ_API std::wstring Unescape(std::wstring_view text);

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Another build may give another number.
inline size_t HashOf(ByteView bytes)
{
    return std::hash<std::string_view>()(AsText(bytes));
}

} // namespace HNx

namespace HNxUtil
{

/// For functions that return a reference and have nothing to refer to. Valid until the process ends.
KQ_API const std::wstring& EmptyString();

} // namespace HNxUtil
