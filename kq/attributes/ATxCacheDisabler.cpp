/*
 * Holds the one switch that disablers turn off and ATxLiveCtxt consults.
 */
#include "kq/attributes/ATxCacheDisabler.h"

namespace
{

bool g_isCacheOn = true;

} // namespace

ATxCacheDisabler::ATxCacheDisabler(ATxAttribMgr*) : m_switch(g_isCacheOn, false) {}

bool ATxCacheDisabler::IsCacheOn()
{
    return g_isCacheOn;
}
