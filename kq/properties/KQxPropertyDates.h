#pragma once

#include "platform/os/Time.h"

namespace KQP
{
/// The local calendar day of a moment in UTC, as that day's midnight. A moment that has no local time is left as it is.
inline FILETIME LocalDayOf(FILETIME utc)
{
    const std::optional<SYSTEMTIME> local = SystemTimeToTzSpecificLocalTime(FileTimeToSystemTime(utc));
    if (!local)
        return utc;
    return SystemTimeToFileTime({.wYear = local->wYear, .wMonth = local->wMonth, .wDay = local->wDay}).value_or(utc);
}
} // namespace KQP
