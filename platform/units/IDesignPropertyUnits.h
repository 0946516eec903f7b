#pragma once

#include <cstdint>

namespace zfl
{

struct IDesignPropertyUnits
{
    /// The unit of a property's value. The numbers are stored in files: add new ones at the end.
    enum class teType : int32_t
    {
        kNone,
        kMillimeter,
        kCentimeter,
        kMeter,
        kInch,
        kFoot,
        kDegree,
        kRadian,
        kKelvin,
        kCelsius,
        kFahrenheit,
        kPascal,
        kMegapascal,
        kGigapascal,
        kPoundPerSquareInch,
        kKilogramPerCubicMeter,
        kGramPerCubicCentimeter,
        kPoundPerCubicInch,
        kPerKelvin,
        kWattPerMeterKelvin,
        kJoulePerKilogramKelvin,
        kCandelaPerSquareMeter,
    };
};

} // namespace zfl
