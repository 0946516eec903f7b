#include "kq/properties/KQxPropertyUtil.h"
#include "platform/os/LocaleFormat.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kCurrencyDecimals = 4;
constexpr double kCurrencyLimit = 922337203685477.6;
constexpr int kDoubleDecimals = 10;
constexpr double kFirstExponentShown = 15;

bool CopyIfItFits(std::wstring_view text, wchar_t* buffer, size_t size)
{
    if (!buffer || text.size() >= size)
        return false;
    *std::ranges::copy(text, buffer).out = L'\0';
    return true;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool StartsWithSign(std::wstring_view text, std::wstring_view sign)
{
    return !sign.empty() && HNx::StartsWithNoCase(text, sign);
}

// Some locales have a minus sign that is on no keyboard.
bool StartsNegative(std::wstring_view text, const HNx::NumberSigns& signs)
{
    return StartsWithSign(text, signs.negative) || text.starts_with(L'-');
}

std::wstring WithoutSign(std::wstring_view text, std::wstring_view sign)
{
    std::wstring rest;
    for (; !text.empty(); text.remove_prefix(1))
    {
        if (!StartsWithSign(text, sign))
            rest += text.front();
    }
    return rest;
}

/// The text with a point for the decimal sign, and with no other point that could be taken for it.
std::wstring WithDecimalPoint(std::wstring_view text, std::wstring_view decimalSign)
{
    std::wstring number(text);
    if (decimalSign == L".")
        return number;
    std::ranges::replace(number, L'.', L' ');
    if (const size_t position = number.find(decimalSign); position != std::wstring::npos)
        number.replace(position, decimalSign.size(), L".");
    return number;
}

/// The ten-thousandths of an unsigned number in range. They come from its digits: as a double, 19.99 is a little less.
int64_t ScaledAmount(std::wstring_view number)
{
    const size_t exponentStart = number.find_first_of(L"eE");
    std::wstring digits(number.substr(0, exponentStart));
    const size_t point = std::min(digits.find(L'.'), digits.size());
    digits.erase(point, 1);

    int64_t wanted = static_cast<int64_t>(point) + kCurrencyDecimals;
    if (exponentStart != std::wstring_view::npos)
        wanted += HNx::ToInt32(number.substr(exponentStart + 1));

    int64_t amount = 0;
    for (int64_t index = 0; index < wanted && (amount != 0 || index < std::ssize(digits)); ++index)
        amount = amount * 10 + (index < std::ssize(digits) ? digits[index] - L'0' : 0);
    return amount;
}

std::wstring WithoutTrailingZeros(std::wstring text)
{
    text.erase(text.find_last_not_of(L'0') + 1);
    if (text.ends_with(L'.'))
        text.pop_back();
    return text;
}

} // namespace

namespace KQxPropertyUtil
{

bool CurrencyToString(CY amount, wchar_t* buffer, size_t size)
{
    if (amount.int64 == 0)
        return buffer != nullptr;
    return CopyIfItFits(HNx::FormatCurrency(static_cast<double>(amount.int64) / CY::kFractionsPerUnit), buffer, size);
}

bool StringToCurrency(const wchar_t* text, CY* amount)
{
    if (!text || !amount)
        return false;
    if (*text == L'\0')
    {
        *amount = {0};
        return true;
    }

    const HNx::NumberSigns signs = HNx::GetUserNumberSigns();
    const std::wstring ungrouped = WithoutSign(text, signs.monetaryThousands);
    std::wstring_view rest = ungrouped;
    bool isNegative = false;
    for (; !rest.empty() && !IsDigit(rest.front()) && !StartsWithSign(rest, signs.decimal); rest.remove_prefix(1))
        isNegative = isNegative || rest.front() == L'(' || StartsNegative(rest, signs);

    const std::wstring converted = WithDecimalPoint(rest, signs.decimal);
    const std::wstring_view number = converted;
    const HNx::Scanned<double> scanned = HNx::ScanDouble(number);
    if (!scanned || scanned.value >= kCurrencyLimit)
        return false;

    const int64_t magnitude = ScaledAmount(number.substr(0, scanned.length));
    amount->int64 = isNegative || StartsNegative(number.substr(scanned.length), signs) ? -magnitude : magnitude;
    return true;
}

bool PropDouble2String(wchar_t* buffer, size_t size, double value)
{
    const bool isLarge = value != 0 && std::floor(std::log10(std::abs(value))) >= kFirstExponentShown;
    return CopyIfItFits(isLarge ? HNx::FormatString16(L"{:#.14E}", value)
                                : WithoutTrailingZeros(HNx::FormatFixed(value, kDoubleDecimals)),
                        buffer, size);
}

} // namespace KQxPropertyUtil
