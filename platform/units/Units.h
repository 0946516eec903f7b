#pragma once

#include "platform/Export.h"
#include "platform/units/IDesignPropertyUnits.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvane::platform::core::units
{

using Unit = zfl::IDesignPropertyUnits::teType;

enum class UnitsError
{
    kSuccess = 0,
    kUnknownUnit,
    kBufferTooSmall,
};

/// A unit's global name, such as "Centimeter", is the same in every language.
class KQ_API UnitsUtilities
{
public:
    static bool IsKnown(Unit unit);
    static std::optional<Unit> FindByGlobalName(std::wstring_view name);

    /// The length does not count the terminator.
    static UnitsError GetGlobalNameLength(Unit unit, size_t& length);
    /// Writes the name and a terminator into a buffer of `capacity` characters.
    static UnitsError GetGlobalName(Unit unit, wchar_t* buffer, size_t capacity);
};

/// Leaves numbers unchanged when a unit is unknown or the two measure different things.
class KQ_API UnitsConverter
{
public:
    UnitsConverter(Unit from, Unit to);

    double Convert(double value) const { return value * m_factor + m_offset; }

private:
    double m_factor = 1.0;
    double m_offset = 0.0;
};

} // namespace quorvane::platform::core::units
