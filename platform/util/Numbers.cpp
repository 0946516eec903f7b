/*
 * Reads integers and doubles from narrow and wide text, and writes doubles as text. A cursor walks
 * over the characters. Integers are gathered in 64 bits with a capped magnitude and only then
 * fitted into 32, so one scan serves both the signed and the unsigned results. Doubles take a
 * quick path when they are short, and otherwise go through from_chars, which sees just the
 * characters that the scan accepted.
 */
#include "platform/util/Numbers.h"

#include "platform/util/Format.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace
{

// Above the value of every digit or letter, so that comparing with a base of up to 36 also ends
// the number.
constexpr int kNoDigit = 36;

/// A position in a narrow or wide text, beyond whose end there are only null characters.
template <class Char>
class Cursor
{
public:
    explicit Cursor(std::basic_string_view<Char> text) : m_text(text) {}

    size_t Position() const { return m_position; }
    void Advance(size_t count = 1) { m_position += count; }
    Char Peek(size_t ahead = 0) const { return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : 0; }

    /// The value of a decimal digit, else 10 or more.
    unsigned DecimalDigit() const { return static_cast<unsigned>(Peek() - '0'); }

    int Digit(size_t ahead = 0) const
    {
        const Char c = Peek(ahead);
        if (c >= '0' && c <= '9')
            return c - '0';
        return Lower(c) >= 'a' && Lower(c) <= 'z' ? Lower(c) - 'a' + 10 : kNoDigit;
    }

    bool IsLetter(char lowerCase, size_t ahead = 0) const { return Lower(Peek(ahead)) == lowerCase; }
    bool IsSign(size_t ahead = 0) const { return Peek(ahead) == '+' || Peek(ahead) == '-'; }

    /// @return whether the sign is a minus.
    bool SkipSpaceAndSign()
    {
        while (Peek() == ' ' || (Peek() >= '\t' && Peek() <= '\r'))
            Advance();
        const bool negative = Peek() == '-';
        Advance(IsSign());
        return negative;
    }

    size_t SkipDecimalDigits()
    {
        uint64_t ignored = 0;
        return SkipDecimalDigits(ignored);
    }

    /// Also appends the digits to the number, which wraps around once it has more than 19 of them.
    size_t SkipDecimalDigits(uint64_t& number)
    {
        const size_t start = m_position;
        for (unsigned digit = DecimalDigit(); digit < 10; digit = DecimalDigit())
        {
            number = number * 10 + digit;
            Advance();
        }
        return m_position - start;
    }

private:
    // Setting this bit turns "A" to "Z" into "a" to "z", and no other ASCII character becomes a
    // letter by it. Other characters may change too, so the result is good only for comparing with
    // letters.
    static int Lower(Char c) { return c | 0x20; }

    std::basic_string_view<Char> m_text;
    size_t m_position = 0;
};

/// The magnitude stops growing just above what 32 bits hold.
template <class Char>
HNx::Scanned<int64_t> ScanInteger(std::basic_string_view<Char> text, int base)
{
    // One more than the largest uint32_t, so an overflow stays visible however many digits follow,
    // while the next multiplication by a base of up to 36 still fits in 64 bits.
    constexpr int64_t kTooLarge = int64_t{1} << 32;
    Cursor cursor(text);
    const bool negative = cursor.SkipSpaceAndSign();
    const bool leadingZero = cursor.Peek() == '0';
    // The prefix counts only when a hexadecimal digit follows. "0x1F" is 31, but "0xg" is the
    // number 0 with a length of 1, and reading stops before the "x".
    if ((base == 16 || base == HNx::kBaseFromPrefix) && leadingZero && cursor.IsLetter('x', 1) && cursor.Digit(2) < 16)
    {
        base = 16;
        cursor.Advance(2);
    }
    else if (base == HNx::kBaseFromPrefix)
        base = leadingZero ? 8 : 10;

    if (cursor.Digit() >= base)
        return {};
    int64_t magnitude = 0;
    const auto append = [&](int64_t digit) {
        magnitude = std::min(magnitude * base + digit, kTooLarge);
        cursor.Advance();
    };
    // Decimal numbers, by far the most common, need no test for letters.
    if (base == 10)
    {
        for (unsigned digit = cursor.DecimalDigit(); digit < 10; digit = cursor.DecimalDigit())
            append(digit);
    }
    else
    {
        for (int digit = cursor.Digit(); digit < base; digit = cursor.Digit())
            append(digit);
    }
    return {negative ? -magnitude : magnitude, cursor.Position()};
}

HNx::Scanned<int32_t> ToSigned(HNx::Scanned<int64_t> number)
{
    // The cap of 2^32 lies outside this range with either sign, so the comparison below finds
    // every overflow. "2147483648" becomes 2147483647 and is marked.
    const int64_t value = std::clamp<int64_t>(number.value, INT32_MIN, INT32_MAX);
    return {static_cast<int32_t>(value), number.length, value != number.value};
}

HNx::Scanned<uint32_t> ToUnsigned(HNx::Scanned<int64_t> number)
{
    // The magnitude is tested, not the signed value: "-4294967295" is in range and wraps around to
    // 1.
    const bool outOfRange = std::abs(number.value) > UINT32_MAX;
    return {outOfRange ? UINT32_MAX : static_cast<uint32_t>(number.value), number.length, outOfRange};
}

/// Whether an unsigned decimal number that no double holds is too large rather than too small.
bool Overflows(std::string_view number)
{
    const size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const auto point = static_cast<int64_t>(std::min(number.find('.'), exponentAt));
    const auto firstDigit = static_cast<int64_t>(number.find_first_not_of("0."));
    const int64_t exponent = exponentAt < number.size() ? HNx::ToInt32(number.substr(exponentAt + 1)) : 0;
    // This estimates the power of ten. "12e400" has its point at 2 and its first digit at 0, which
    // gives 402, so it is too large. "0.001e-400" gives 1 - 4 - 400 = -403, so it is too small.
    return point - firstDigit + exponent > 0;
}

template <class Char>
HNx::Scanned<double> ScanDecimal(std::basic_string_view<Char> text)
{
    constexpr size_t kMostShortDigits = 15;
    Cursor cursor(text);
    const bool negative = cursor.SkipSpaceAndSign();
    const size_t start = cursor.Position();
    uint64_t mantissa = 0;
    // Both runs of digits feed the same mantissa: "12.5" gives 125 with one fraction digit, and
    // 125 / 10 is 12.5. The mantissa may wrap around in a long number, but only the path for short
    // ones uses it.
    size_t digits = cursor.SkipDecimalDigits(mantissa);
    size_t fractionDigits = 0;
    if (cursor.Peek() == '.')
    {
        cursor.Advance();
        fractionDigits = cursor.SkipDecimalDigits(mantissa);
        digits += fractionDigits;
    }
    if (digits == 0)
        return {};
    bool hasExponent = false;
    // An exponent needs a digit behind the "e" and its optional sign; otherwise the number ends
    // before the "e". The mark is the distance to that digit, which is 2 in "2e-3".
    if (const size_t mark = 1 + cursor.IsSign(1); cursor.IsLetter('e') && cursor.Digit(mark) < 10)
    {
        cursor.Advance(mark);
        cursor.SkipDecimalDigits();
        hasExponent = true;
    }

    // Most numbers in files are short decimals without an exponent, and one division gives them as exactly as a full
    // conversion does: a mantissa of up to 15 digits is below 2^53, and so it and the power of ten are doubles exactly,
    // and their quotient is rounded once.
    if (!hasExponent && digits <= kMostShortDigits)
    {
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
        return {negative ? -value : value, cursor.Position()};
    }

    // The conversion reads narrow text only; the scan above has found only ASCII.
    const std::basic_string_view<Char> digitsAndExponent = text.substr(start, cursor.Position() - start);
    std::string narrow;
    std::string_view number;
    if constexpr (std::is_same_v<Char, char>)
        number = digitsAndExponent;
    else
        number = narrow.assign(digitsAndExponent.begin(), digitsAndExponent.end());

    double value = 0;
    // from_chars reports numbers that are too large and too small with the same error and leaves
    // the value alone, so the 0 from above remains for those that are too small.
    const bool outOfRange = std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc{};
    if (outOfRange && Overflows(number))
        value = std::numeric_limits<double>::infinity();
    return {negative ? -value : value, cursor.Position(), outOfRange};
}

} // namespace

HNx::Scanned<int32_t> HNx::ScanInt32(std::wstring_view text, int base)
{
    return ToSigned(ScanInteger(text, base));
}

HNx::Scanned<int32_t> HNx::ScanInt32(std::string_view text, int base)
{
    return ToSigned(ScanInteger(text, base));
}

HNx::Scanned<uint32_t> HNx::ScanUInt32(std::wstring_view text, int base)
{
    return ToUnsigned(ScanInteger(text, base));
}

HNx::Scanned<uint32_t> HNx::ScanUInt32(std::string_view text, int base)
{
    return ToUnsigned(ScanInteger(text, base));
}

HNx::Scanned<double> HNx::ScanDouble(std::wstring_view text)
{
    return ScanDecimal(text);
}

HNx::Scanned<double> HNx::ScanDouble(std::string_view text)
{
    return ScanDecimal(text);
}

HNx::Scanned<double> HNx::ScanAnyDouble(std::wstring_view text)
{
    using Limits = std::numeric_limits<double>;
    // The longer word stands first, or "infinity" would match "inf" and report 3 characters
    // instead of 8.
    static constexpr std::pair<std::wstring_view, double> kWords[] = {
        {L"infinity", Limits::infinity()}, {L"inf", Limits::infinity()}, {L"nan", Limits::quiet_NaN()}};

    if (const Scanned<double> number = ScanDouble(text))
        return number;
    Cursor cursor(text);
    const bool negative = cursor.SkipSpaceAndSign();
    for (const auto& [word, value] : kWords)
    {
        if (StartsWithNoCase(text.substr(cursor.Position()), word))
            return {negative ? -value : value, cursor.Position() + word.size()};
    }
    return {};
}

std::wstring HNx::FormatGeneral(double value, int significantDigits)
{
    // The inner braces take the precision from the second argument: 1234567 with 6 digits becomes
    // "1.23457e+06".
    return FormatString16(L"{:.{}g}", value, significantDigits);
}

std::wstring HNx::FormatFixed(double value, int decimals)
{
    return FormatString16(L"{:.{}f}", value, decimals);
}

std::wstring HNx::FormatShortest(double value)
{
    return FormatString16(L"{}", value);
}
