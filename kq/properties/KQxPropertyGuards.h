#pragma once

// Scope objects that switch the side effects of property changes. Each puts back the value that it found, so they must
// end in the reverse order of their making.

#include "kq/properties/KQxPropertyManager.h"

class UFRxRep;

/// Holds one flag of a property or a manager at a value. The owner may be null.
template <class Owner, bool (Owner::*Get)() const, void (Owner::*Set)(bool), bool Value>
class KQxPropertyFlagGuard
{
public:
    explicit KQxPropertyFlagGuard(Owner* owner) : m_owner(owner), m_saved(owner && (owner->*Get)()) { Apply(Value); }
    KQxPropertyFlagGuard(const KQxPropertyFlagGuard&) = delete;
    KQxPropertyFlagGuard& operator=(const KQxPropertyFlagGuard&) = default;
    ~KQxPropertyFlagGuard() { CancelSuspend(); }

    /// Puts the flag back early.
    void CancelSuspend() const { Apply(m_saved); }

private:
    void Apply(bool value) const
    {
        if (m_owner)
            (m_owner->*Set)(value);
    }

    Owner* m_owner;
    bool m_saved;
};

/// Changes leave, or do not leave, the objects of a manager clean.
/// @{
using KQxPropertySuspendStateChange = KQxPropertyFlagGuard<KQxPropertyManager, &KQxPropertyManager::DoStateChanges,
                                                           &KQxPropertyManager::DoStateChanges, false>;
using KQxPropertyStateChangeEnabler = KQxPropertyFlagGuard<KQxPropertyManager, &KQxPropertyManager::DoStateChanges,
                                                           &KQxPropertyManager::DoStateChanges, true>;
/// @}

/// Changes in a manager, or to one property, renew no revision.
/// @{
using KQxPropertySuspendRevingPropMgr = KQxPropertyFlagGuard<KQxPropertyManager, &KQxPropertyManager::RevingEnabled,
                                                             &KQxPropertyManager::EnableReving, false>;
using KQxPropertySuspendReving =
    KQxPropertyFlagGuard<KQxProperty, &KQxProperty::GuidRevEnabled, &KQxProperty::EnableGuidRev, false>;
/// @}

/// Changes to a property are not reported.
using KQxPropertySuspendValueChangeNotify = KQxPropertyFlagGuard<KQxProperty, &KQxProperty::ValueChangeNotifyEnabled,
                                                                 &KQxProperty::EnableValueChangeNotify, false>;

/// Reports the changes to a property as one, at the end.
class KQ_API KQxPropertyDelayValueChangeNotify
{
public:
    explicit KQxPropertyDelayValueChangeNotify(KQxProperty* property) : m_property(property), m_quiet(property) {}
    ~KQxPropertyDelayValueChangeNotify();

    KQxProperty* Property() const { return m_property; }
    void SetIsPropertyTypeChanged(bool changed) { m_typeChanged = changed; }

private:
    KQxProperty* m_property;
    KQxPropertySuspendValueChangeNotify m_quiet;
    bool m_typeChanged = false;
};

/// Changes do not make the document dirty. Should a level of detail replace the manager meanwhile, the flag is put
/// back in the new one.
class KQ_API KQxPropertySuspendDirty
{
public:
    explicit KQxPropertySuspendDirty(KQxPropertyManager* manager);
    KQxPropertySuspendDirty(const KQxPropertySuspendDirty&) = delete;
    KQxPropertySuspendDirty& operator=(const KQxPropertySuspendDirty&) = default;
    ~KQxPropertySuspendDirty();

private:
    DMeRef<KQxPropertyManager> m_manager;
    bool m_saved;
    UFRxRep* m_rep;
};

/// Suspends both dirty marking and state recording, as reading and writing do.
class KQxPropertyQuietScope
{
public:
    explicit KQxPropertyQuietScope(KQxPropertyManager* manager) : m_notDirty(manager), m_noStateChanges(manager) {}

private:
    KQxPropertySuspendDirty m_notDirty;
    KQxPropertySuspendStateChange m_noStateChanges;
};

/// Writes store every override, changed or not. This does not nest: the first object to end turns it off.
class KQ_API KQxPersistPropertyOverride
{
public:
    KQxPersistPropertyOverride() { s_bPersist = true; }
    KQxPersistPropertyOverride(const KQxPersistPropertyOverride&) = delete;
    KQxPersistPropertyOverride& operator=(const KQxPersistPropertyOverride&) = default;
    ~KQxPersistPropertyOverride() { s_bPersist = false; }

    static bool On() { return s_bPersist; }

private:
    static bool s_bPersist;
};

/// Asks the host not to pass property changes on to the application. The library itself does not look at it.
class KQ_API KQxSuspendPropertyChangeAppNotifications
{
public:
    KQxSuspendPropertyChangeAppNotifications();
    KQxSuspendPropertyChangeAppNotifications(const KQxSuspendPropertyChangeAppNotifications&) = delete;
    KQxSuspendPropertyChangeAppNotifications& operator=(const KQxSuspendPropertyChangeAppNotifications&) = default;
    ~KQxSuspendPropertyChangeAppNotifications();

    static bool On() { return s_bSuspendNotfn; }

private:
    static bool s_bSuspendNotfn;
    static int32_t s_stack;
};
