#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <optional>

/// Ticks of 100 nanoseconds since the start of 1601. Trivial, so that a union can hold it: write FILETIME{} for zero.
struct FILETIME
{
    static constexpr int64_t kNanosecondsPerTick = 100;
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;

    static constexpr FILETIME FromTicks(uint64_t ticks)
    {
        return {static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
    }
    constexpr uint64_t Ticks() const { return uint64_t{dwHighDateTime} << 32 | dwLowDateTime; }

    bool operator==(const FILETIME&) const = default;
};

/// A date of the Gregorian calendar and a time of day.
struct SYSTEMTIME
{
    uint16_t wYear = 0;
    uint16_t wMonth = 0;     ///< From 1.
    uint16_t wDayOfWeek = 0; ///< From 0 for Sunday. Never read.
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;

    bool operator==(const SYSTEMTIME&) const = default;
};

/// @return below, equal to or above 0.
constexpr int CompareFileTime(FILETIME a, FILETIME b)
{
    return (a.Ticks() > b.Ticks()) - (a.Ticks() < b.Ticks());
}

/// Every file time has a date. No zone is applied in either direction.
KQ_API SYSTEMTIME FileTimeToSystemTime(FILETIME time);
/// Nothing for a date or a time of day that does not exist, or that no file time holds.
KQ_API std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& time);
/// From UTC to the host's zone, by the rule in force on that date. Nothing when either time has no file time.
KQ_API std::optional<SYSTEMTIME> SystemTimeToTzSpecificLocalTime(const SYSTEMTIME& utc);

/// The host's clock, in UTC.
KQ_API FILETIME GetSystemTimeAsFileTime();
KQ_API SYSTEMTIME GetSystemTime();
KQ_API SYSTEMTIME GetLocalTime();

namespace HNx
{

KQ_API FILETIME FileTimeFromUnixTime(int64_t seconds, int64_t nanoseconds = 0);
/// Milliseconds since the start of 1970.
KQ_API int64_t UnixMilliseconds(FILETIME time);

} // namespace HNx
