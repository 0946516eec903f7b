#include "platform/util/HNxLocaleEnglishSwitch.h"

namespace
{
thread_local int liveSwitches = 0;
}

HNxLocaleEnglishSwitch::HNxLocaleEnglishSwitch()
{
    ++liveSwitches;
}

HNxLocaleEnglishSwitch::~HNxLocaleEnglishSwitch()
{
    --liveSwitches;
}

bool HNxLocaleEnglishSwitch::IsInForce()
{
    return liveSwitches > 0;
}
