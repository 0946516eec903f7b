/*
 * Checks unit conversion against known values, and the copying of unit names into a caller's
 * buffer.
 */
#include "platform/units/Units.h"

#include <gtest/gtest.h>

using namespace quorvane::platform::core::units;

TEST(UnitsTest, ConvertsWithinAQuantityOnly)
{
    // Temperatures need an offset besides the factor: 212 °F is (212 - 32) * 5 / 9 = 100 °C. When
    // the units measure different quantities, or one of them is not a unit, the number comes back
    // unchanged.
    const struct
    {
        double value;
        Unit from;
        Unit to;
        double expected;
    } cases[] = {
        {1, Unit::kFoot, Unit::kCentimeter, 30.48},
        {212, Unit::kFahrenheit, Unit::kCelsius, 100},
        {0, Unit::kKelvin, Unit::kFahrenheit, -459.67},
        {1, Unit::kMegapascal, Unit::kPoundPerSquareInch, 145.0377377},
        {1, Unit::kPoundPerCubicInch, Unit::kGramPerCubicCentimeter, 27.6799047},
        {7, Unit::kMeter, Unit::kKelvin, 7},
        {7, static_cast<Unit>(-1), Unit::kInch, 7},
    };
    for (const auto& [value, from, to, expected] : cases)
        EXPECT_NEAR(UnitsConverter(from, to).Convert(value), expected, 1e-6);
}

TEST(UnitsTest, ANameNeedsRoomForItsTerminator)
{
    wchar_t buffer[5];
    // "Inch" has 4 characters and needs 5 with its terminator.
    EXPECT_EQ(UnitsUtilities::GetGlobalName(Unit::kInch, buffer, 4), UnitsError::kBufferTooSmall);
    ASSERT_EQ(UnitsUtilities::GetGlobalName(Unit::kInch, buffer, 5), UnitsError::kSuccess);
    EXPECT_STREQ(buffer, L"Inch");
    EXPECT_EQ(UnitsUtilities::GetGlobalName(static_cast<Unit>(999), buffer, 5), UnitsError::kUnknownUnit);
}
