/*
 * Checks the conversions between tick counts, calendar dates and local time at the edges of their
 * ranges. The local time test replaces the clock and the time zone in the shared settings, so its
 * results do not depend on the machine.
 */
#include "platform/os/Time.h"

#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"

#include <gtest/gtest.h>

TEST(Time, ConvertsBothWaysFrom1601ToBeyond2038)
{
    // A tick is 100 ns, so the second case, 10,000 ticks before 1970, is its last millisecond. The
    // third field is the weekday, with Sunday as 0.
    const std::pair<uint64_t, SYSTEMTIME> cases[] = {{0, {1601, 1, 1, 1, 0, 0, 0, 0}},
                                                     {116'444'735'999'990'000, {1969, 12, 3, 31, 23, 59, 59, 999}},
                                                     {125'962'560'000'000'000, {2000, 2, 2, 29, 0, 0, 0, 0}},
                                                     {157'469'184'000'000'000, {2100, 1, 5, 1, 0, 0, 0, 0}}};
    for (const auto& [ticks, date] : cases)
    {
        EXPECT_EQ(FileTimeToSystemTime(FILETIME::FromTicks(ticks)), date) << ticks;
        EXPECT_EQ(SystemTimeToFileTime(date).value().Ticks(), ticks);
    }
    EXPECT_EQ(FileTimeToSystemTime(FILETIME::FromTicks(UINT64_MAX)).wYear, 60056);
}

TEST(Time, RefusesWhatNoCalendarHas)
{
    for (const SYSTEMTIME& date :
         {SYSTEMTIME{}, {1600, 12, 0, 31}, {1900, 2, 0, 29}, {2000, 257, 0, 1}, {2000, 1, 0, 1, 24}})
        EXPECT_FALSE(SystemTimeToFileTime(date)) << date.wYear;
}

TEST(Time, IsMadeLocalByTheRuleOfItsOwnDate)
{
    const ScopedValue zone(HNx::Settings().timeZone, "Europe/Berlin");
    const ScopedValue clock(HNx::Settings().clock, [] { return *SystemTimeToFileTime({2020, 7, 0, 1, 22, 30}); });

    // Summer time adds two hours, which moves Wednesday 22:30 to Thursday 00:30; in January it is
    // one.
    EXPECT_EQ(GetLocalTime(), (SYSTEMTIME{2020, 7, 4, 2, 0, 30}));
    EXPECT_EQ(SystemTimeToTzSpecificLocalTime({2020, 1, 0, 1, 22, 30}), (SYSTEMTIME{2020, 1, 3, 1, 23, 30}));

    HNx::Settings().timeZone = "America/New_York";
    EXPECT_FALSE(SystemTimeToTzSpecificLocalTime({1601, 1, 0, 1}));
}
