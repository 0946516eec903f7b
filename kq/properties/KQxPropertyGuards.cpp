/*
 * Switches dirty marking and change reports off for the length of a scope and puts them back at
 * its end. The flag of a manager is found again through its representation if the manager has been
 * replaced.
 */
#include "kq/properties/KQxPropertyGuards.h"

#include "platform/documents/UFRxRep.h"

#include <algorithm>

bool KQxPersistPropertyOverride::s_bPersist = false;
bool KQxSuspendPropertyChangeAppNotifications::s_bSuspendNotfn = false;
int32_t KQxSuspendPropertyChangeAppNotifications::s_stack = 0;

KQxPropertyDelayValueChangeNotify::~KQxPropertyDelayValueChangeNotify()
{
    // The flag goes back before the report, so that the report is made under the setting this
    // object found.
    m_quiet.CancelSuspend();
    if (m_property)
        m_property->OnPropertyChanged(m_typeChanged);
}

KQxPropertySuspendDirty::KQxPropertySuspendDirty(KQxPropertyManager* manager)
    : m_manager(manager), m_saved(manager && manager->DirtyTheDatabase()), m_rep(UFRx::RepOf(manager))
{
    if (manager)
        manager->DirtyTheDatabase(false);
}

KQxPropertySuspendDirty::~KQxPropertySuspendDirty()
{
    KQxPropertyManager* manager = m_manager.GetTarget();
    if (!manager && m_rep && m_rep->IsLODMemberRep() && m_rep->IsKQxPropertyManagerInitialized())
        manager = m_rep->GetKQxPropertyManager();
    if (manager)
        manager->DirtyTheDatabase(m_saved);
}

KQxSuspendPropertyChangeAppNotifications::KQxSuspendPropertyChangeAppNotifications()
{
    ++s_stack;
    s_bSuspendNotfn = true;
}

KQxSuspendPropertyChangeAppNotifications::~KQxSuspendPropertyChangeAppNotifications()
{
    // Only the last scope to end clears the flag: with two open, the first end leaves a count of
    // 1.
    s_stack = std::max(s_stack - 1, 0);
    s_bSuspendNotfn = s_stack > 0;
}
