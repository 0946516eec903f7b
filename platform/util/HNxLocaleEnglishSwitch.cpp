#include "platform/util/HNxLocaleEnglishSwitch.h"

namespace
{
thread_local int g_liveSwitches = 0;
}

HNxLocaleEnglishSwitch::HNxLocaleEnglishSwitch()
{
    ++g_liveSwitches;
}

HNxLocaleEnglishSwitch::~HNxLocaleEnglishSwitch()
{
    --g_liveSwitches;
}

bool HNxLocaleEnglishSwitch::IsInForce()
{
    return g_liveSwitches > 0;
}
