/*
 * Turns the lines of hatch pattern text into patterns and line families, and back. UpToEndMark and
 * TakeLine cut the text into views without copying it, so the caller's text must outlive them. The
 * two Parse functions write to their output only after their checks have passed.
 * FormatPatternHeader puts the mark in front, whereas ParsePatternHeader expects it to be gone
 * already.
 */
#include "kq/stylekinds/PatSyntax.h"

#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

constexpr char kEndOfFileMark = 0x1A;
constexpr size_t kLongestName = 31;
constexpr double kClosestSpacing = 0.0001;

enum Field
{
    kAngle,
    kOriginX,
    kOriginY,
    kDashOffset,
    kSpacing,
    // Also the number of fields that a line must have; with exactly five it has no dashes.
    kFirstDash
};

bool IsAsciiLetterOrDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::wstring Decode(std::string_view text)
{
    // One invalid sequence decides for the whole text: then even the bytes of valid sequences
    // become characters of their own.
    if (HNx::IsValidUtf8(text))
        return HNx::MakeWideString(text);
    const ByteView bytes = HNx::AsBytes(text);
    return {bytes.begin(), bytes.end()};
}

std::optional<double> ParseField(std::string_view field)
{
    if (field.empty() || field.find_first_of(" \t\n\v\f\r") != std::string_view::npos)
        return std::nullopt;
    const double value = HNx::ToDouble(field);
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// Empty when a field is bad.
std::vector<double> ParseFields(std::string_view line)
{
    std::vector<double> values;
    // A start at the very end still counts as a field, so a trailing comma spoils the line: in
    // "0,0," the third field starts at 4, the size, and is empty.
    for (size_t start = 0; start <= line.size();)
    {
        const size_t end = std::min(line.find(',', start), line.size());
        const auto value = ParseField(PatSyntax::Trim(line.substr(start, end - start)));
        if (!value)
            return {};
        values.push_back(*value);
        start = end + 1;
    }
    return values;
}

} // namespace

std::string_view PatSyntax::Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string_view PatSyntax::TakeLine(std::string_view& text)
{
    const size_t end = text.find('\n');
    // A last line without LF empties the text and keeps any CR. Empty text gives an empty line
    // too, so a caller must test the text to know when to stop.
    if (end == std::string_view::npos)
        return std::exchange(text, {});
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view PatSyntax::UpToEndMark(std::string_view text)
{
    return text.substr(0, text.find(kEndOfFileMark));
}

bool PatSyntax::ParsePatternHeader(std::string_view header, KQxHatchPattern& pattern)
{
    // Only the first comma separates, so a description may hold more of them. Without one, npos
    // makes the whole header the name.
    const size_t comma = header.find(',');
    const std::wstring name = Decode(Trim(header.substr(0, comma)));
    if (name.empty() || name.size() > kLongestName || !IsAsciiLetterOrDigit(name.front()))
        return false;
    pattern.Name(name);
    pattern.Description(comma != std::string_view::npos ? Decode(Trim(header.substr(comma + 1))) : L"");
    return true;
}

bool PatSyntax::ParsePatternLine(std::string_view line, KQxHatchPatternLine& family)
{
    const std::vector<double> values = ParseFields(line);
    // The size is tested first, as the spacing can be read only if it is there. A negative spacing
    // passes if its magnitude is large enough.
    if (values.size() < kFirstDash || std::abs(values[kSpacing]) < kClosestSpacing)
        return false;
    const DMeVector<double> dashes(values.begin() + kFirstDash, values.end());
    // A dash offset means nothing without dashes and is dropped: "45,0,0,0.5,0.125" gives a family
    // with offset 0.
    family = KQxHatchPatternLine({values[kOriginX], values[kOriginY]}, values[kAngle], values[kSpacing],
                                 dashes.empty() ? 0.0 : values[kDashOffset], dashes);
    return true;
}

std::wstring PatSyntax::FormatPatternHeader(const KQxHatchPattern& pattern)
{
    std::wstring header = wchar_t{kHeaderMark} + pattern.Name();
    if (!pattern.Description().empty())
        header += L", " + pattern.Description();
    const auto endsLine = [](wchar_t c) { return c == L'\r' || c == L'\n' || c == kEndOfFileMark; };
    std::ranges::replace_if(header, endsLine, L' ');
    return header;
}

std::wstring PatSyntax::FormatPatternLine(const KQxHatchPatternLine& family, std::wstring_view separator)
{
    std::wstring line = HNx::FormatGeneral(family.Angle());
    const auto append = [&](double value) { line.append(separator).append(HNx::FormatGeneral(value)); };
    // The order must match Field, or ParsePatternLine would read the values back into the wrong
    // places.
    for (const double value : {family.Origin().x, family.Origin().y, family.DashOffset(), family.Spacing()})
        append(value);
    std::ranges::for_each(family.DashPattern(), append);
    return line;
}
