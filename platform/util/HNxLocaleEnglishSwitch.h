#pragma once

#include "platform/Export.h"
#include "platform/util/ScopeGuards.h"

/// While one lives, its thread writes numbers as US English does, whatever the user's locale. Switches nest, and the
/// process locale is left alone.
class KQ_API HNxLocaleEnglishSwitch
{
public:
    HNxLocaleEnglishSwitch();

    static bool IsInForce();

private:
    ScopedValue<bool> m_inForce;
};
