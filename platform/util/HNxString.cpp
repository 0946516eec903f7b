/*
 * Converts wide text to and from UTF-8 and UTF-16, and compares, trims, splits and escapes it. A
 * wide character is treated as a whole code point, so surrogate pairs are made and joined only at
 * the UTF-16 border. The string and the byte versions of the UTF-16 conversions share one encoder
 * and one decoder. Both comparisons end in CompareFolded, which ranks the first differing
 * characters by their UTF-16 units.
 */
#include "platform/util/HNxString.h"

#include "platform/os/Characters.h"
#include "platform/util/Immortal.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace
{

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Paired by index with the letters below: Escape and Unescape look up a position in one and read
// the other, so both need the same length and order.
constexpr std::wstring_view kEscapedCharacters = L"\n\r\t\\";
constexpr std::wstring_view kEscapeLetters = L"nrt\\";

bool IsCharacter(char32_t c)
{
    return c <= kLastCodePoint && (c < kFirstHighSurrogate || c > kLastSurrogate);
}

bool IsWideAscii(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t c) { return static_cast<char32_t>(c) < 0x80; });
}

bool IsHighSurrogate(char32_t c)
{
    return c >= kFirstHighSurrogate && c < kFirstLowSurrogate;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= kFirstLowSurrogate && c <= kLastSurrogate;
}

// Expects a supplementary character. U+1F600 less 0x10000 is 0xF600, whose upper ten bits are
// 0x3D, which gives 0xD83D.
char16_t HighSurrogateOf(char32_t c)
{
    return static_cast<char16_t>(kFirstHighSurrogate + ((c - kFirstSupplementary) >> 10));
}

char16_t LowSurrogateOf(char32_t c)
{
    // Subtracting 0x10000 would not change the low ten bits, so it is left out. U+1F600 has 0x200
    // there, which gives 0xDE00.
    return static_cast<char16_t>(kFirstLowSurrogate + (c & 0x3FF));
}

void AppendUtf8(std::string& text, char32_t c)
{
    constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Each limit that is passed adds a trailing byte. U+20AC passes two, so its lead is 0xE0 |
    // 0x2, and the bytes are E2 82 AC.
    const int trailing = (c >= 0x80) + (c >= 0x800) + (c >= kFirstSupplementary);
    text += static_cast<char>(kLeadMarks[trailing] | c >> 6 * trailing);
    for (int i = trailing - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
}

/// Removes the first character from a text that is not empty, or one byte when the sequence is ill-formed.
std::optional<char32_t> TakeUtf8(std::string_view& text)
{
    // The lowest value that needs each count of trailing bytes. A smaller one is an overlong form:
    // C0 80 decodes to 0, which is below 0x80, and is refused.
    constexpr char32_t kShortestForms[] = {0, 0x80, 0x800, kFirstSupplementary};
    const auto lead = static_cast<uint8_t>(text.front());
    // Only the lead goes now. The trailing bytes are removed once the whole sequence has passed,
    // so after a failure decoding resumes at the very next byte.
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;

    // A stray continuation byte, 0x80 to 0xBF, counts zero here and is refused below, as are leads
    // from 0xF8 up and sequences cut off by the end.
    const size_t trailing = (lead >= 0xC0) + (lead >= 0xE0) + (lead >= 0xF0);
    if (trailing == 0 || lead >= 0xF8 || text.size() < trailing)
        return std::nullopt;
    // Keeps the payload of the lead: five, four or three bits for one, two or three trailing
    // bytes.
    char32_t c = lead & (0x3F >> trailing);
    for (const char byte : text.substr(0, trailing))
    {
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        c = c << 6 | (byte & 0x3F);
    }
    if (c < kShortestForms[trailing] || !IsCharacter(c))
        return std::nullopt;
    text.remove_prefix(trailing);
    return c;
}

/// Orders characters as their UTF-16 forms are ordered: the first unit decides, then the second.
uint64_t Utf16Rank(wchar_t character)
{
    const auto c = static_cast<char32_t>(character);
    // Shifting a single unit into the upper half lines it up with a high surrogate. U+1F600 ranks
    // as 0xD83DDE00 and so comes before U+FFFD at 0xFFFD0000, though its code point is larger.
    if (c < kFirstSupplementary || c > kLastCodePoint)
        return uint64_t{c} << 16;
    return uint64_t{HighSurrogateOf(c)} << 16 | LowSurrogateOf(c);
}

template <class Fold>
int CompareFolded(std::wstring_view a, std::wstring_view b, Fold fold)
{
    const auto same = [fold](wchar_t x, wchar_t y) { return x == y || fold(x) == fold(y); };
    const auto [inA, inB] = std::ranges::mismatch(a, b, same);
    // When one text is the beginning of the other, the shorter comes first; when both are used up,
    // the result is 0.
    if (inA == a.end() || inB == b.end())
        return (inA != a.end()) - (inB != b.end());
    return Utf16Rank(fold(*inA)) < Utf16Rank(fold(*inB)) ? -1 : 1;
}

std::wstring Mapped(std::wstring_view text, wchar_t (*map)(wchar_t))
{
    std::wstring result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

} // namespace

/// Most narrow texts are ASCII throughout, and so the high bits of eight bytes at a time are gathered with a single
/// test at the end, rather than a test for every byte.
bool HNx::IsAscii(std::string_view text)
{
    constexpr uint64_t kHighBits = 0x8080808080808080;
    uint64_t bits = 0;
    size_t i = 0;
    for (; i + sizeof bits <= text.size(); i += sizeof bits)
    {
        uint64_t word = 0;
        // Copying allows any alignment of the text, which a cast to a 64-bit pointer would not.
        std::memcpy(&word, text.data() + i, sizeof word);
        bits |= word;
    }
    // The last bytes, fewer than eight, land in the lowest byte of the word, whose high bit the
    // mask also covers.
    for (; i < text.size(); ++i)
        bits |= static_cast<unsigned char>(text[i]);
    return (bits & kHighBits) == 0;
}

std::string HNx::MakeNarrowString(std::wstring_view text)
{
    if (IsWideAscii(text))
        return {text.begin(), text.end()};
    std::string result;
    result.reserve(text.size());
    for (const char32_t c : text)
        AppendUtf8(result, IsCharacter(c) ? c : kReplacement);
    return result;
}

std::wstring HNx::MakeWideString(std::string_view text)
{
    if (IsAscii(text))
        return {text.begin(), text.end()};
    std::wstring result;
    result.reserve(text.size());
    // Each failed take consumes one byte and adds one U+FFFD, so a text ending in the cut-off
    // sequence E2 82 ends in two of them.
    while (!text.empty())
        result += static_cast<wchar_t>(TakeUtf8(text).value_or(kReplacement));
    return result;
}

bool HNx::IsValidUtf8(std::string_view text)
{
    if (IsAscii(text))
        return true;
    while (!text.empty())
    {
        if (!TakeUtf8(text))
            return false;
    }
    return true;
}

namespace
{

/// Hands each UTF-16 code unit of the text to the sink.
template <class Sink>
void EncodeUtf16(std::wstring_view text, Sink sink)
{
    for (const char32_t c : text)
    {
        if (c < kFirstSupplementary)
            sink(static_cast<char16_t>(c));
        else if (c <= kLastCodePoint)
        {
            sink(HighSurrogateOf(c));
            sink(LowSurrogateOf(c));
        }
        else
            sink(static_cast<char16_t>(kReplacement));
    }
}

/// The text of the count code units that unitAt gives by index.
template <class UnitAt>
std::wstring DecodeUtf16(size_t count, UnitAt unitAt)
{
    // There are never more characters than units, so this size is enough; each joined pair leaves
    // one place over, which the resize cuts off.
    std::wstring text(count, L'\0');
    wchar_t* next = text.data();
    for (size_t i = 0; i < count; ++i)
    {
        char32_t c = unitAt(i);
        // The bound is tested before looking ahead, and the increment skips the low half. A
        // surrogate without its partner falls through unchanged.
        if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(unitAt(i + 1)))
            c = kFirstSupplementary + ((c - kFirstHighSurrogate) << 10) + (unitAt(++i) - kFirstLowSurrogate);
        *next++ = static_cast<wchar_t>(c);
    }
    text.resize(static_cast<size_t>(next - text.data()));
    return text;
}

} // namespace

std::u16string HNx::ToUtf16(std::wstring_view text)
{
    std::u16string units;
    units.reserve(text.size());
    EncodeUtf16(text, [&](char16_t unit) { units += unit; });
    return units;
}

std::wstring HNx::FromUtf16(std::u16string_view units)
{
    return DecodeUtf16(units.size(), [units](size_t i) { return units[i]; });
}

size_t HNx::Utf16Size(std::wstring_view text)
{
    // Must count exactly what EncodeUtf16 emits, since ToUtf16Bytes allocates by it and
    // WriteUtf16Bytes checks no bounds. Values above U+10FFFF count once, as they become a single
    // U+FFFD.
    size_t size = text.size();
    for (const char32_t c : text)
        size += c >= kFirstSupplementary && c <= kLastCodePoint;
    return size;
}

void HNx::WriteUtf16Bytes(std::wstring_view text, uint8_t* destination)
{
    // Shifting puts the low byte first whatever the byte order of the machine.
    EncodeUtf16(text, [&](char16_t unit) {
        *destination++ = static_cast<uint8_t>(unit);
        *destination++ = static_cast<uint8_t>(unit >> 8);
    });
}

Bytes HNx::ToUtf16Bytes(std::wstring_view text)
{
    Bytes bytes(2 * Utf16Size(text));
    WriteUtf16Bytes(text, bytes.data());
    return bytes;
}

std::wstring HNx::FromUtf16Bytes(ByteView bytes)
{
    return DecodeUtf16(bytes.size() / 2,
                       [bytes](size_t i) { return static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); });
}

std::wstring HNx::MakeLowerString(std::wstring_view text)
{
    return Mapped(text, ToLower);
}

std::wstring HNx::MakeUpperString(std::wstring_view text)
{
    return Mapped(text, ToUpper);
}

int HNx::CompareOrdinal(std::wstring_view a, std::wstring_view b)
{
    // Sorted keys share long beginnings, which are passed over two characters at a time.
    constexpr size_t kStride = sizeof(uint64_t) / sizeof(wchar_t);
    const size_t common = std::min(a.size(), b.size());
    size_t same = 0;
    for (uint64_t x = 0, y = 0; same + kStride <= common; same += kStride)
    {
        std::memcpy(&x, a.data() + same, sizeof x);
        std::memcpy(&y, b.data() + same, sizeof y);
        // The differing block is not judged here, because integer order is not text order.
        // CompareFolded starts at this block and finds the character.
        if (x != y)
            break;
    }
    return CompareFolded(a.substr(same), b.substr(same), std::identity{});
}

int HNx::CompareNoCase(std::wstring_view a, std::wstring_view b)
{
    return CompareFolded(a, b, ToLower);
}

std::wstring_view HNx::Trim(std::wstring_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::wstring_view> HNx::Split(std::wstring_view text, wchar_t separator)
{
    std::vector<std::wstring_view> pieces;
    // The pieces are views into the caller's text and live only as long as it does. With a comma,
    // "a,,b" gives "a", an empty piece and "b".
    for (size_t end = text.find(separator); end != text.npos; end = text.find(separator))
    {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::wstring HNx::Escape(std::wstring_view text)
{
    std::wstring result;
    for (const wchar_t c : text)
    {
        if (const size_t index = kEscapedCharacters.find(c); index != text.npos)
            result += {L'\\', kEscapeLetters[index]};
        else
            result += c;
    }
    return result;
}

std::wstring HNx::Unescape(std::wstring_view text)
{
    std::wstring result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A backslash at the very end has no letter to look up and is kept.
        const size_t index = text[i] == L'\\' && i + 1 < text.size() ? kEscapeLetters.find(text[i + 1]) : text.npos;
        result += index != text.npos ? kEscapedCharacters[index] : text[i];
        // Skips the letter just used. Without this, the second of two backslashes could start
        // another escape, and an escaped backslash followed by n would come back as a line feed.
        i += index != text.npos;
    }
    return result;
}

const std::wstring& HNxUtil::EmptyString()
{
    static const Immortal<std::wstring> empty;
    return *empty;
}
