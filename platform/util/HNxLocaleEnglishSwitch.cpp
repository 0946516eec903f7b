#include "platform/util/HNxLocaleEnglishSwitch.h"

namespace
{

thread_local bool g_isInForce = false;

} // namespace

HNxLocaleEnglishSwitch::HNxLocaleEnglishSwitch() : m_inForce(g_isInForce, true) {}

bool HNxLocaleEnglishSwitch::IsInForce()
{
    return g_isInForce;
}
