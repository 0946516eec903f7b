/*
 * Converts between ticks since 1601, calendar fields and Unix time, and reads the current time.
 * Ticks are the middle ground: a shift into the host's zone turns the fields into ticks, adds the
 * offset that ICU gives for that moment, and turns the sum back into fields. The clock and the
 * zone are looked up in HNx::Settings at every call, so a change there takes effect at once.
 */
#include "platform/os/Time.h"

#include "platform/os/Settings.h"

#include <unicode/timezone.h>

#include <chrono>

namespace
{

using namespace std::chrono;

constexpr int64_t kTicksPerMillisecond = FILETIME::kTicksPerSecond / std::milli::den;
constexpr sys_days kEpoch = 1601y / January / 1;
constexpr int64_t kSecondsBefore1970 = duration_cast<seconds>(sys_days() - kEpoch).count();
constexpr uint16_t kFirstYear = 1601;
// The last year that lies wholly within a signed 64-bit count of ticks, which runs out during
// 30828; the cast in SystemTimeToTzSpecificLocalTime relies on it.
constexpr uint16_t kLastYear = 30827;

// The calendar repeats every 400 years, which keeps the latest file times within the range of std::chrono::year.
constexpr int kYearsPerCycle = 400;
constexpr days kCycle(146'097);

template <class Number>
uint16_t Field(Number value)
{
    return static_cast<uint16_t>(value);
}

int64_t ZoneOffsetTicks(FILETIME utc)
{
    const std::string& name = HNx::Settings().timeZone;
    const std::unique_ptr<icu::TimeZone> zone(name.empty()
                                                  ? icu::TimeZone::createDefault()
                                                  : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    int32_t standard = 0;
    int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    // False says that the moment is in UTC. ICU answers in milliseconds, so Berlin in summer gives
    // 3,600,000 + 3,600,000, which makes 72,000,000,000 ticks.
    zone->getOffset(static_cast<UDate>(HNx::UnixMilliseconds(utc)), false, standard, daylight, status);
    return (standard + daylight) * kTicksPerMillisecond;
}

} // namespace

SYSTEMTIME FileTimeToSystemTime(FILETIME time)
{
    const milliseconds sinceEpoch(time.Ticks() / kTicksPerMillisecond);
    const days wholeDays = floor<days>(sinceEpoch);
    // Day 146,097 leaves 0 and one whole cycle: the date becomes 1 January 1601, and the year
    // below gains 400 to make 2001. A cycle is exactly 20,871 weeks, so the weekday of the reduced
    // day holds too.
    const sys_days dayInFirstCycle = kEpoch + wholeDays % kCycle;
    const year_month_day date(dayInFirstCycle);
    const hh_mm_ss timeOfDay(sinceEpoch - wholeDays);
    return {.wYear = Field(static_cast<int>(date.year()) + wholeDays / kCycle * kYearsPerCycle),
            .wMonth = Field(static_cast<unsigned>(date.month())),
            .wDayOfWeek = Field(weekday(dayInFirstCycle).c_encoding()),
            .wDay = Field(static_cast<unsigned>(date.day())),
            .wHour = Field(timeOfDay.hours().count()),
            .wMinute = Field(timeOfDay.minutes().count()),
            .wSecond = Field(timeOfDay.seconds().count()),
            .wMilliseconds = Field(timeOfDay.subseconds().count())};
}

std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& time)
{
    // The ranges come before the conversion because a std::chrono::month or day may hold just one
    // byte, in which a month of 257 could pass as January.
    if (time.wYear < kFirstYear || time.wYear > kLastYear || time.wMonth > 12 || time.wDay > 31)
        return std::nullopt;
    const year_month_day date(year(time.wYear), month(time.wMonth), day(time.wDay));
    if (!date.ok() || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59 || time.wMilliseconds > 999)
        return std::nullopt;
    const milliseconds sinceEpoch = sys_days(date) - kEpoch + hours(time.wHour) + minutes(time.wMinute) +
                                    seconds(time.wSecond) + milliseconds(time.wMilliseconds);
    return FILETIME::FromTicks(sinceEpoch.count() * kTicksPerMillisecond);
}

std::optional<SYSTEMTIME> SystemTimeToTzSpecificLocalTime(const SYSTEMTIME& utc)
{
    const std::optional<FILETIME> time = SystemTimeToFileTime(utc);
    if (!time)
        return std::nullopt;
    const int64_t local = static_cast<int64_t>(time->Ticks()) + ZoneOffsetTicks(*time);
    // A zone west of Greenwich moves the first hours of 1601 before tick 0, which no file time can
    // hold.
    if (local < 0)
        return std::nullopt;
    return FileTimeToSystemTime(FILETIME::FromTicks(local));
}

FILETIME GetSystemTimeAsFileTime()
{
    if (const auto& clock = HNx::Settings().clock)
        return clock();
    return HNx::FileTimeFromUnixTime(0, nanoseconds(system_clock::now().time_since_epoch()).count());
}

SYSTEMTIME GetSystemTime()
{
    return FileTimeToSystemTime(GetSystemTimeAsFileTime());
}

SYSTEMTIME GetLocalTime()
{
    const SYSTEMTIME utc = GetSystemTime();
    return SystemTimeToTzSpecificLocalTime(utc).value_or(utc);
}

FILETIME HNx::FileTimeFromUnixTime(int64_t seconds, int64_t nanoseconds)
{
    // Unsigned arithmetic wraps, so seconds before 1970 come out right: -1 gives 11,644,473,599
    // seconds since 1601.
    return FILETIME::FromTicks((static_cast<uint64_t>(seconds) + kSecondsBefore1970) * FILETIME::kTicksPerSecond +
                               nanoseconds / FILETIME::kNanosecondsPerTick);
}

int64_t HNx::UnixMilliseconds(FILETIME time)
{
    return static_cast<int64_t>(time.Ticks() / kTicksPerMillisecond) - kSecondsBefore1970 * std::milli::den;
}
