#include "platform/com/VariantConversion.h"

#include "platform/os/LocaleFormat.h"
#include "platform/util/Format.h"

#include <cmath>

namespace
{

std::wstring NumberText(double value)
{
    if (value == 0.0)
        return L"0"; // Never "-0".

    const std::string digits = HNx::FormatString8("{:.15G}", value);
    std::wstring text(digits.begin(), digits.end());
    if (const size_t point = text.find(L'.'); point != std::wstring::npos)
        text.replace(point, 1, HNx::GetUserNumberSigns().decimal);
    return text;
}

std::optional<std::wstring> DateText(double days)
{
    constexpr double kFirstDay = -109'205; // 1 January 1601
    constexpr double kEndDay = 2'958'466;  // 1 January 10000
    constexpr uint64_t kTicksPerDay = 864'000'000'000;
    if (!(days >= kFirstDay && days < kEndDay))
        return std::nullopt;

    const uint64_t ticks = static_cast<uint64_t>(std::trunc(days) - kFirstDay) * kTicksPerDay;
    return HNx::FormatShortDate(FileTimeToSystemTime(FILETIME::FromTicks(ticks)));
}

std::optional<std::wstring> TextOf(const VARIANT& value)
{
    switch (value.vt)
    {
    case VT_EMPTY:
        return L"";
    case VT_BSTR:
        return std::wstring(BstrView(value.bstrVal));
    case VT_BOOL:
        return value.boolVal ? L"-1" : L"0";
    case VT_I4:
        return NumberText(value.lVal);
    case VT_R8:
        return NumberText(value.dblVal);
    case VT_CY:
        return NumberText(static_cast<double>(value.cyVal.int64) / 10'000);
    case VT_DATE:
        return DateText(value.date);
    default:
        return std::nullopt;
    }
}

} // namespace

HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, VARTYPE kind)
{
    const std::optional<std::wstring> text = kind == VT_BSTR ? TextOf(*source) : std::nullopt;
    if (!text)
        return DISP_E_TYPEMISMATCH;

    ScopedVariant converted = ScopedVariant::FromBstr(*text);
    VariantClear(destination);
    *destination = converted.Detach();
    return S_OK;
}
