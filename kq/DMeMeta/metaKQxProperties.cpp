/*
 * Registers the property types as transient, by name alone, with neither a class GUID nor a stored
 * version. KQxPropertyState is the common parent of the other three.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/properties/KQxPropertyManager.h"

// Properties live in the database, but are stored as property sets.

const DMeMetaType& _InitMeta(const KQxPropertyState*)
{
    return kKQxLibrary.Transient<KQxPropertyState, DMeIDed>(L"KQxPropertyState");
}

const DMeMetaType& _InitMeta(const KQxProperty*)
{
    return kKQxLibrary.Transient<KQxProperty, KQxPropertyState>(L"KQxProperty");
}

const DMeMetaType& _InitMeta(const KQxPropertySet*)
{
    return kKQxLibrary.Transient<KQxPropertySet, KQxPropertyState>(L"KQxPropertySet");
}

const DMeMetaType& _InitMeta(const KQxPropertyManager*)
{
    return kKQxLibrary.Transient<KQxPropertyManager, KQxPropertyState>(L"KQxPropertyManager");
}

const DMeMetaType* KQxPropertyState::GetMeta() const
{
    return _GetMeta(this);
}

// The meta is chosen by the static type of this, so each class has its own GetMeta; an inherited
// one would report the parent's meta.
const DMeMetaType* KQxProperty::GetMeta() const
{
    return _GetMeta(this);
}

const DMeMetaType* KQxPropertySet::GetMeta() const
{
    return _GetMeta(this);
}

const DMeMetaType* KQxPropertyManager::GetMeta() const
{
    return _GetMeta(this);
}
