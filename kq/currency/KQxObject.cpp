/*
 * Builds handles and compares them, asking the identities only after object type and major type
 * agree.
 */
#include "kq/currency/KQxObject.h"

#include "kq/currency/KQxNullObject.h"

// A null argument becomes a KQxNullObject, which is why the methods use m_identity without testing
// it.
KQxObject::KQxObject(KQxObjectBase* identity) : m_identity(identity ? identity : new KQxNullObject) {}

bool KQxObject::operator==(const KQxObject& other) const
{
    // Copies of a handle share the pointer and need no call to Equals().
    return Type() == other.Type() && MajorType() == other.MajorType() &&
           (m_identity == other.m_identity || m_identity->Equals(other.m_identity.Get()));
}

bool KQxObject::operator<(const KQxObject& other) const
{
    if (Type() != other.Type())
        return Type() < other.Type();
    if (MajorType() != other.MajorType())
        return MajorType() < other.MajorType();
    return m_identity->Less(other.m_identity.Get());
}
