/*
 * Raises a shared flag while a guard lives; a guard made with false inside one made with true
 * leaves it raised.
 */
#include "platform/documents/UFRxNotificationPreventer.h"

namespace
{

bool g_isActive = false;

} // namespace

UFRxNotificationPreventer::UFRxNotificationPreventer(bool prevent) : m_active(g_isActive, g_isActive || prevent) {}

bool UFRxNotificationPreventer::IsActive()
{
    return g_isActive;
}
