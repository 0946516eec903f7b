/*
 * Keeps a per-thread switch for date behaviour and reduces UTC moments to local calendar days.
 */
#include "kq/properties/KQxPropertyDates.h"

namespace
{

thread_local bool g_preTuvoDates = false;

} // namespace

bool KQP::GetPreTuvoDatePropertyBehavior()
{
    return g_preTuvoDates;
}

void KQP::SetPreTuvoDatePropertyBehavior(bool preTuvo)
{
    g_preTuvoDates = preTuvo;
}

FILETIME KQP::LocalDayOf(FILETIME utc)
{
    const std::optional<SYSTEMTIME> local = SystemTimeToTzSpecificLocalTime(FileTimeToSystemTime(utc));
    if (!local)
        return utc;
    // The local day is encoded as it stands, without converting it back to UTC.
    return SystemTimeToFileTime({.wYear = local->wYear, .wMonth = local->wMonth, .wDay = local->wDay}).value_or(utc);
}
