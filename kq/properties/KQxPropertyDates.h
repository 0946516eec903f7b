#pragma once

#include "platform/Export.h"
#include "platform/os/Time.h"

namespace KQP
{

/// Whether the calling thread treats dates as releases before Tuvo did: as moments in UTC, not as local calendar days.
/// False in every new thread.
/// @{
KQ_API bool GetPreTuvoDatePropertyBehavior();
KQ_API void SetPreTuvoDatePropertyBehavior(bool preTuvo);
/// @}

/// The local calendar day of a moment in UTC, as that day's midnight. A moment that has no local time is left as it is.
FILETIME LocalDayOf(FILETIME utc);

} // namespace KQP
