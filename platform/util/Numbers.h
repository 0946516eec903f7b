#pragma once

#include "platform/Export.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

/// Numbers in text, always with a decimal point. The readers skip leading ASCII white space, accept "+" or "-",
/// and stop at the first character that cannot continue the number.
namespace HNx
{

template <class T>
struct Scanned
{
    T value = 0;
    size_t length = 0;       ///< Characters used, leading white space included; 0 when there is no number.
    bool outOfRange = false; ///< The value is then the nearest that the type holds.

    explicit operator bool() const { return length != 0; }
};

/// As the base: "0x" starts a hexadecimal number and "0" an octal one. Base 16 accepts "0x" too.
inline constexpr int kBaseFromPrefix = 0;

KQ_API Scanned<int32_t> ScanInt32(std::wstring_view text, int base = 10);
KQ_API Scanned<int32_t> ScanInt32(std::string_view text, int base = 10);
/// A minus sign negates modulo 2^32: "-1" is 4294967295.
KQ_API Scanned<uint32_t> ScanUInt32(std::wstring_view text, int base = 10);
KQ_API Scanned<uint32_t> ScanUInt32(std::string_view text, int base = 10);
/// Decimal notation only: no "inf", "nan" or hexadecimal. "1e" is 1; overflow is infinity and underflow 0.
KQ_API Scanned<double> ScanDouble(std::wstring_view text);
KQ_API Scanned<double> ScanDouble(std::string_view text);
/// Also reads "inf", "infinity" and "nan", in either case: whatever the formatters below write.
KQ_API Scanned<double> ScanAnyDouble(std::wstring_view text);

/// The number that the text starts with, else 0.
template <class Text>
int32_t ToInt32(const Text& text)
{
    return ScanInt32(text).value;
}

template <class Text>
double ToDouble(const Text& text)
{
    return ScanDouble(text).value;
}

/// printf's "%.*g", which with 6 digits is also what a stream writes by default.
KQ_API std::wstring FormatGeneral(double value, int significantDigits = 6);
/// printf's "%.*f".
KQ_API std::wstring FormatFixed(double value, int decimals = 6);
/// The shortest text that reads back as the same value.
KQ_API std::wstring FormatShortest(double value);

} // namespace HNx

namespace HNxConvertor
{

template <std::integral T>
std::wstring AsString16(T value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

} // namespace HNxConvertor
