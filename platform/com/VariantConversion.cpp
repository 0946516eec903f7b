#include "platform/com/VariantConversion.h"

#include "platform/os/LocaleFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

namespace
{

constexpr int kSignificantDigits = 15;

/// Smaller numbers are written with an exponent.
constexpr double kLeastFixed = 1e-4;

/// Holds the longest, "-1.23456789012345e-308".
using Digits = std::array<char, 24>;

/// The shortest text in fixed notation that reads back as the value, when that has so few decimals that scaling finds
/// it; else nothing. Tables hold numbers like these by the thousand.
std::optional<std::string_view> WriteFewDecimals(double value, Digits& digits)
{
    constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    // Beyond this, no text fits. Below it, texts with as many decimals lie more than four units in the last place
    // apart: one at most reads back as the value, and it is the one nearest to the scaled value.
    constexpr double kLargestScaled = 1e15;

    for (size_t decimals = 0; decimals < std::size(kPowersOfTen); ++decimals)
    {
        const double power = kPowersOfTen[decimals];
        const double scaled = std::nearbyint(value * power);
        if (!(std::abs(scaled) < kLargestScaled))
            return std::nullopt;
        // Reading the text back rounds the quotient of the same two numbers once.
        if (scaled / power != value)
            continue;

        std::array<char, std::numeric_limits<uint64_t>::digits10 + 1> buffer;
        const auto magnitude = static_cast<uint64_t>(std::abs(scaled));
        const std::string_view whole(buffer.data(), std::to_chars(buffer.begin(), buffer.end(), magnitude).ptr);
        // A digit stands before the point.
        const size_t width = std::max(whole.size(), decimals + 1);
        const size_t length = (value < 0) + width + (decimals > 0);
        if (length > static_cast<size_t>(kSignificantDigits))
            return std::nullopt;

        char* out = digits.data();
        if (value < 0)
            *out++ = '-';
        out = std::fill_n(out, width - whole.size(), '0');
        out = std::ranges::copy(whole, out).out;
        if (decimals > 0)
        {
            char* const point = out - decimals;
            std::copy_backward(point, out, out + 1);
            *point = '.';
            ++out;
        }
        return std::string_view(digits.data(), out);
    }
    return std::nullopt;
}

/// As printf's "%.15g", but never "-0".
std::string_view WriteDigits(double value, Digits& digits)
{
    if (value == 0.0)
        return "0";
    if (std::abs(value) >= kLeastFixed)
    {
        if (const std::optional<std::string_view> text = WriteFewDecimals(value, digits))
            return *text;
    }

    // Most numbers were typed with few digits. Their shortest form is the same text, and far quicker to find.
    char* const first = digits.data();
    std::to_chars_result written = std::to_chars(first, first + kSignificantDigits, value, std::chars_format::fixed);
    if (written.ec != std::errc() || std::abs(value) < kLeastFixed)
        written = std::to_chars(first, first + digits.size(), value, std::chars_format::general, kSignificantDigits);
    return {first, written.ptr};
}

ScopedVariant NumberText(double value)
{
    Digits buffer;
    const std::string_view digits = WriteDigits(value, buffer);

    std::array<wchar_t, buffer.size()> text;
    std::ranges::transform(digits, text.begin(), [](char c) { return c == 'e' ? L'E' : static_cast<wchar_t>(c); });
    if (const size_t point = digits.find('.'); point != std::string_view::npos)
        text[point] = HNx::GetUserNumberSigns().decimal.front();
    return ScopedVariant::FromBstr({text.data(), digits.size()});
}

ScopedVariant DateText(double days)
{
    constexpr double kFirstDay = -109'205; // 1 January 1601
    constexpr double kEndDay = 2'958'466;  // 1 January 10000
    constexpr uint64_t kTicksPerDay = 24 * 60 * 60 * FILETIME::kTicksPerSecond;
    if (!(days >= kFirstDay && days < kEndDay))
        return {};

    const uint64_t ticks = static_cast<uint64_t>(std::trunc(days) - kFirstDay) * kTicksPerDay;
    return ScopedVariant::FromBstr(HNx::FormatShortDate(FileTimeToSystemTime(FILETIME::FromTicks(ticks))));
}

/// Empty for a value that has no text.
ScopedVariant TextOf(const VARIANT& value)
{
    switch (value.vt)
    {
    case VT_EMPTY:
        return ScopedVariant::FromBstr(L"");
    case VT_BSTR:
        return ScopedVariant(value);
    case VT_BOOL:
        return ScopedVariant::FromBstr(value.boolVal ? L"-1" : L"0");
    case VT_I4:
        return NumberText(value.lVal);
    case VT_R8:
        return NumberText(value.dblVal);
    case VT_CY:
        return NumberText(static_cast<double>(value.cyVal.int64) / CY::kFractionsPerUnit);
    case VT_DATE:
        return DateText(value.date);
    default:
        return {};
    }
}

} // namespace

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, VARTYPE kind)
{
    ScopedVariant text = kind == VT_BSTR ? TextOf(*source) : ScopedVariant();
    if (text.vt != VT_BSTR)
        return DISP_E_TYPEMISMATCH;

    std::swap<VARIANT>(*destination, text);
    return S_OK;
}
