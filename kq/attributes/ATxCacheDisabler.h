#pragma once

#include "platform/Export.h"
#include "platform/util/ScopeGuards.h"

class ATxAttribMgr;

/// While one lives, every search asks the naming service and nothing is remembered: in all documents, whichever manager
/// is given. Disablers nest.
class KQ_API ATxCacheDisabler
{
public:
    explicit ATxCacheDisabler(ATxAttribMgr* manager);

    static bool IsCacheOn();

private:
    ScopedValue<bool> m_switch;
};
