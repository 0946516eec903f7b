#pragma once

#include "platform/os/Language.h"
#include "platform/os/Time.h"

#include <string>

/// Dates and numbers as the user writes them, always in the digits 0 to 9. A user's locale that is unknown counts as
/// US English, and so does every locale for numbers while an HNxLocaleEnglishSwitch lives.
namespace HNx
{

/// None is ever empty.
struct NumberSigns
{
    std::wstring decimal;
    std::wstring negative;
    std::wstring monetaryThousands;
};

/// The signs of the thread's user locale, kept until the locale changes.
KQ_API const NumberSigns& GetUserNumberSigns();
/// With the symbol, grouping and decimals of the locale's currency; halves are rounded away from zero.
KQ_API std::wstring FormatCurrency(double amount);
/// All in numbers, with the whole year. Empty for a date that does not exist.
KQ_API std::wstring FormatShortDate(const SYSTEMTIME& date);

} // namespace HNx
