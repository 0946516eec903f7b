/*
 * Checks how numbers, dates, currency and text become strings through VariantChangeType, and for
 * how long a registered class can be found. AsText is the common path of the conversion tests: it
 * returns the converted text, or "refused" when the conversion fails, so that a failure shows as
 * an ordinary mismatch. The random test compares this text with FifteenDigits, which works out the
 * expected text separately with std::to_chars. The class test follows one registration from its
 * creation to the end of its scope.
 */
#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/VariantConversion.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace
{

// The parameter is converted in place, as both source and target, and the returned string is built
// before it is destroyed.
std::wstring AsText(ScopedVariant value)
{
    return Succeeded(VariantChangeType(&value, &value, VT_BSTR)) ? value.bstrVal : L"refused";
}

ScopedVariant Date(double days)
{
    ScopedVariant date = ScopedVariant::FromDouble(days);
    // A date is held as a double that counts days, so changing the tag is enough.
    date.vt = VT_DATE;
    return date;
}

TEST(VariantChangeTypeTest, NumbersHaveFifteenDigitsAndNoTrailingZeros)
{
    const std::pair<double, const wchar_t*> cases[] = {{10, L"10"},
                                                       {0.1 + 0.2, L"0.3"},
                                                       {1e-5, L"1E-05"},
                                                       {-0.0, L"0"},
                                                       {0.0001, L"0.0001"},
                                                       {1.5e15, L"1.5E+15"},
                                                       {-2.0 / 3, L"-0.666666666666667"},
                                                       {1e15, L"1E+15"},
                                                       {-1.0 / 3e300, L"-3.33333333333333E-301"},
                                                       {1e14, L"100000000000000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(AsText(ScopedVariant::FromDouble(number)), text);
}

/// What "%.15g" gives in the C locale, without "-0": the shortest fixed text where it has at most 15 characters and the
/// number is at least 0.0001, else 15 significant digits.
std::wstring FifteenDigits(double number)
{
    std::array<char, 32> text;
    // The 15 characters include sign and point, so a text that fits has at most 15 digits and
    // needs no rounding. 0.3 fits, but 0.1 + 0.2 would need 0.30000000000000004 and goes on to the
    // rounding below, which gives 0.3.
    std::to_chars_result written = std::to_chars(text.begin(), text.begin() + 15, number, std::chars_format::fixed);
    if (written.ec != std::errc() || std::abs(number) < 1e-4)
        written = std::to_chars(text.begin(), text.end(), number, std::chars_format::general, 15);
    std::wstring wide(text.begin(), written.ptr);
    std::ranges::replace(wide, L'e', L'E');
    return wide == L"-0" ? L"0" : wide;
}

TEST(VariantChangeTypeTest, NumbersWithFewDecimalsReadAsTheShortestTextThatReadsBack)
{
    std::mt19937_64 random(7);
    std::vector<double> numbers = {
        0.0001,       -0.0001,          0.00012,         999'999'999'999.99, 99'999'999'999'999.9,
        0x1p50 / 1e6, 0x1p50 / 1e6 + 1, 1.2345678901234, 0.1 + 0.2,          1e-4 * (1 + 0x1p-52)};
    for (int i = 0; i < 20'000; ++i)
    {
        const int decimals = static_cast<int>(random() % 9);
        const auto digits = static_cast<int64_t>(random() % 10'000'000'000) - 5'000'000'000;
        // The shift by 0 to 33 bits varies the length of the number: 5'000'000'000 is below 2^33,
        // so the largest shift leaves 0 or -1.
        numbers.push_back(static_cast<double>(digits >> (random() % 34)) / std::pow(10.0, decimals));
        numbers.push_back(std::bit_cast<double>(random()));
    }
    for (const double number : numbers)
        ASSERT_EQ(AsText(ScopedVariant::FromDouble(number)), FifteenDigits(number)) << number;
}

TEST(VariantChangeTypeTest, FollowsTheUsersLocale)
{
    const ScopedValue german(HNx::Settings().userLocale, 0x0407);
    EXPECT_EQ(AsText(ScopedVariant::FromDouble(1234.5)), L"1234,5");
    EXPECT_EQ(AsText(ScopedVariant::FromCurrency({12'500})), L"1,25");
    // Day 0 is 30 December 1899, which makes day 36'891 the 31 December 2000.
    EXPECT_EQ(AsText(Date(36'891.75)), L"31.12.2000");
    EXPECT_EQ(AsText(Date(1e300)), L"refused");
    EXPECT_EQ(AsText(ScopedVariant::FromBstr(L"1.5")), L"1.5");
}

TEST(ClassRegistryTest, AClassCanBeCreatedOnlyAsItWasRegisteredAndWhileItIs)
{
    HNxGUID classId;
    ComPtr<IUnknown> object;
    {
        const ComClassRegistration registration(L"Sample.Thing", HNxGUID::Random(), CLSCTX_INPROC_SERVER,
                                                [] { return MakeCom<ComObject<IUnknown>>(); });
        ASSERT_EQ(CLSIDFromProgID(L"Sample.Thing", classId), S_OK);
        EXPECT_EQ(CoCreateInstance(classId, CLSCTX_LOCAL_SERVER, object), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(CoCreateInstance(classId, CLSCTX_INPROC_SERVER, object), S_OK);

        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(CoCreateInstance(classId, CLSCTX_INPROC_SERVER, dispatch), E_NOINTERFACE);
    }
    // classId still holds the id found above, and object the thing made from it, so the failing
    // call has to clear object itself.
    EXPECT_EQ(CoCreateInstance(classId, CLSCTX_INPROC_SERVER, object), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(object);
    EXPECT_EQ(CLSIDFromProgID(L"Sample.Thing", classId), CO_E_CLASSSTRING);
}

} // namespace
