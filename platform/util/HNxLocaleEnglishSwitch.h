#pragma once

#include "platform/Export.h"

/// While one lives, its thread writes numbers as US English does, whatever the user's locale. Switches nest, and the
/// process locale is left alone.
class KQ_API HNxLocaleEnglishSwitch
{
public:
    HNxLocaleEnglishSwitch();
    HNxLocaleEnglishSwitch(const HNxLocaleEnglishSwitch&) = delete;
    HNxLocaleEnglishSwitch& operator=(const HNxLocaleEnglishSwitch&) = delete;
    ~HNxLocaleEnglishSwitch();

    static bool IsInForce();
};
