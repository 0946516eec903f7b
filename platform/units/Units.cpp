/*
 * Looks up units and converts between them with one table, in which a row gives a unit's name, its
 * base unit and the factor and offset that lead there. Two units can be converted when their rows
 * share a base. The converter combines both rows into a single factor and offset, so the base
 * value is never computed on the way.
 */
#include "platform/units/Units.h"

#include <algorithm>
#include <numbers>

namespace quorvane::platform::core::units
{

namespace
{

/// A number in this unit, times the factor, plus the offset, is the same quantity in the base unit.
struct UnitInfo
{
    Unit unit;
    std::wstring_view name;
    Unit base;
    double factor = 1.0;
    double offset = 0.0;
};

constexpr double kMetersPerInch = 0.0254;
constexpr double kKilogramsPerPound = 0.45359237;
constexpr double kStandardGravity = 9.80665;
constexpr double kSquareInch = kMetersPerInch * kMetersPerInch;

using enum zfl::IDesignPropertyUnits::teType;

// A row's offset is in the base unit and is added after the factor. For Fahrenheit that gives (32
// + 459.67) * 5 / 9 = 273.15 kelvins at 32 degrees.
constexpr UnitInfo kUnits[] = {
    {kNone, L"", kNone},
    {kMillimeter, L"Millimeter", kMeter, 0.001},
    {kCentimeter, L"Centimeter", kMeter, 0.01},
    {kMeter, L"Meter", kMeter},
    {kInch, L"Inch", kMeter, kMetersPerInch},
    {kFoot, L"Foot", kMeter, 12 * kMetersPerInch},
    {kDegree, L"Degree", kRadian, std::numbers::pi / 180},
    {kRadian, L"Radian", kRadian},
    {kKelvin, L"Kelvin", kKelvin},
    {kCelsius, L"Celsius", kKelvin, 1.0, 273.15},
    {kFahrenheit, L"Fahrenheit", kKelvin, 5.0 / 9.0, 459.67 * 5.0 / 9.0},
    {kPascal, L"Pascal", kPascal},
    {kMegapascal, L"Megapascal", kPascal, 1e6},
    {kGigapascal, L"Gigapascal", kPascal, 1e9},
    {kPoundPerSquareInch, L"PoundPerSquareInch", kPascal, (kKilogramsPerPound * kStandardGravity) / kSquareInch},
    {kKilogramPerCubicMeter, L"KilogramPerCubicMeter", kKilogramPerCubicMeter},
    {kGramPerCubicCentimeter, L"GramPerCubicCentimeter", kKilogramPerCubicMeter, 1000.0},
    {kPoundPerCubicInch, L"PoundPerCubicInch", kKilogramPerCubicMeter,
     kKilogramsPerPound / (kSquareInch * kMetersPerInch)},
    {kPerKelvin, L"PerKelvin", kPerKelvin},
    {kWattPerMeterKelvin, L"WattPerMeterKelvin", kWattPerMeterKelvin},
    {kJoulePerKilogramKelvin, L"JoulePerKilogramKelvin", kJoulePerKilogramKelvin},
    {kCandelaPerSquareMeter, L"CandelaPerSquareMeter", kCandelaPerSquareMeter},
};

const UnitInfo* Find(Unit unit)
{
    const UnitInfo* found = std::ranges::find(kUnits, unit, &UnitInfo::unit);
    return found != std::end(kUnits) ? found : nullptr;
}

} // namespace

bool UnitsUtilities::IsKnown(Unit unit)
{
    return Find(unit) != nullptr;
}

std::optional<Unit> UnitsUtilities::FindByGlobalName(std::wstring_view name)
{
    // The match is exact, case included, and an empty name finds kNone.
    const UnitInfo* found = std::ranges::find(kUnits, name, &UnitInfo::name);
    return found != std::end(kUnits) ? std::optional(found->unit) : std::nullopt;
}

UnitsError UnitsUtilities::GetGlobalNameLength(Unit unit, size_t& length)
{
    const UnitInfo* info = Find(unit);
    if (!info)
        return UnitsError::kUnknownUnit;
    length = info->name.size();
    return UnitsError::kSuccess;
}

UnitsError UnitsUtilities::GetGlobalName(Unit unit, wchar_t* buffer, size_t capacity)
{
    const UnitInfo* info = Find(unit);
    if (!info)
        return UnitsError::kUnknownUnit;
    // The capacity has to leave room for the terminator, which GetGlobalNameLength does not count:
    // "Meter" has length 5 and needs 6.
    if (!buffer || capacity <= info->name.size())
        return UnitsError::kBufferTooSmall;
    *std::ranges::copy(info->name, buffer).out = L'\0';
    return UnitsError::kSuccess;
}

UnitsConverter::UnitsConverter(Unit from, Unit to)
{
    const UnitInfo* source = Find(from);
    const UnitInfo* target = Find(to);
    // Units of different bases, such as Meter and Kelvin, leave the members as they were
    // initialized.
    if (!source || !target || source->base != target->base)
        return;
    // Follows from solving x * source factor + source offset = y * target factor + target offset
    // for y. From Celsius to Fahrenheit the factor is 1 / (5 / 9) = 1.8 and the offset (273.15 -
    // 255.372) * 1.8, about 32.
    m_factor = source->factor / target->factor;
    m_offset = (source->offset - target->offset) / target->factor;
}

} // namespace quorvane::platform::core::units
