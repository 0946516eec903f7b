#pragma once

#include "platform/Export.h"
#include "platform/util/ScopeGuards.h"

/// While one lives that was made with true, a host does not tell the application of changes.
class KQ_API UFRxNotificationPreventer
{
public:
    explicit UFRxNotificationPreventer(bool prevent);

    static bool IsActive();

private:
    ScopedValue<bool> m_active;
};
