/*
 * Builds the number signs, amounts and dates that a user sees, through ICU. Signs and amounts take
 * their locale from one helper, which answers US English while the switch is in force, and their
 * symbols from another, so both show the same decimal sign and minus. Dates pass the switch by and
 * follow the user's locale.
 */
#include "platform/os/LocaleFormat.h"

#include "platform/os/Icu.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"

#include <unicode/dcfmtsym.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucurr.h>

namespace
{

using Symbols = icu::DecimalFormatSymbols;

icu::Locale UserLocale()
{
    icu::Locale locale = IcuLocaleOf(LOCALE_USER_DEFAULT).value_or(icu::Locale::getUS());
    // One status runs through the three calls below, and ICU skips a call whose status already
    // holds a failure.
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status); // A language without a region has no currency.
    locale.setKeywordValue("numbers", "latn", status);
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

icu::Locale NumberLocale()
{
    return HNxLocaleEnglishSwitch::IsInForce() ? icu::Locale::getUS() : UserLocale();
}

/// One decimal sign for money and other numbers, and the minus of the keyboard: what is shown can be typed back.
Symbols SymbolsOf(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    Symbols symbols(locale, status);
    symbols.setSymbol(Symbols::kMinusSignSymbol, u"-");
    symbols.setSymbol(Symbols::kMonetarySeparatorSymbol, symbols.getSymbol(Symbols::kDecimalSeparatorSymbol));
    return symbols;
}

} // namespace

const HNx::NumberSigns& HNx::GetUserNumberSigns()
{
    // Asked for once a number, and loading a locale is slow.
    thread_local std::optional<LCID> cachedLocale;
    thread_local NumberSigns signs;
    // The switch is part of the key, so starting or ending it renews the signs at the next call.
    // Callers get a reference to this thread's copy, whose texts change with that renewal.
    const LCID locale = HNxLocaleEnglishSwitch::IsInForce() ? kEnglishUnitedStates : GetUserDefaultLCID();
    if (cachedLocale != locale)
    {
        const Symbols symbols = SymbolsOf(NumberLocale());
        signs = {FromIcu(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)),
                 FromIcu(symbols.getSymbol(Symbols::kMinusSignSymbol)),
                 FromIcu(symbols.getSymbol(Symbols::kMonetaryGroupingSeparatorSymbol))};
        // Set last: if building the signs throws, the old key stays and the next call tries again.
        cachedLocale = locale;
    }
    return signs;
}

std::wstring HNx::FormatCurrency(double amount)
{
    const icu::Locale locale = NumberLocale();
    char16_t currency[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    ucurr_forLocale(locale.getName(), currency, std::size(currency), &status);
    // Cleared because the formatter gives no text on a status that has already failed.
    status = U_ZERO_ERROR;
    // ICU by itself rounds halves to even: with two decimals, 0.125 would become 0.12, while here
    // it becomes 0.13.
    return FromIcu(icu::number::NumberFormatter::withLocale(locale)
                       .unit(icu::CurrencyUnit(currency, status))
                       .symbols(SymbolsOf(locale))
                       .roundingMode(UNUM_ROUND_HALFUP)
                       .formatDouble(amount, status)
                       .toString(status));
}

std::wstring HNx::FormatShortDate(const SYSTEMTIME& date)
{
    const std::optional<FILETIME> time = SystemTimeToFileTime(date);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(u"yMd", UserLocale(), status));
    if (!time || U_FAILURE(status))
        return {};
    // In a zone behind GMT, midnight would otherwise be shown as the day before.
    format->setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    return FromIcu(format->format(static_cast<UDate>(UnixMilliseconds(*time)), text));
}
