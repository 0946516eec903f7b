#include "kq/currency/KQxPathedObject.h"

KQxPathedObject::KQxPathedObject(const KQxObject* object)
    : KQxObject(object ? *object : KQxObject()), m_path(MakeSmartPtr<KQxPath>(Database()))
{}

KQxPathedObject::KQxPathedObject(KQxObjectBase* identity)
    : KQxObject(identity), m_path(MakeSmartPtr<KQxPath>(Database()))
{}

KQxPathedObject::KQxPathedObject(const KQxPath* path) : KQxPathedObject(path ? *path : KQxPath(), KQxObject()) {}

KQxPathedObject::KQxPathedObject(const KQxPath& path, const KQxObject& object)
    : KQxObject(object), m_path(MakeSmartPtr<KQxPath>(path))
{}

KQxPathedObject::KQxPathedObject(const KQxPath& path, KQxObjectBase* identity)
    : KQxPathedObject(path, KQxObject(identity))
{}

bool KQxPathedObject::operator==(const KQxPathedObject& other) const
{
    return KQxObject::operator==(other) && (m_path->IsPlainlyEqual(*other.m_path) || *m_path == *other.m_path);
}

bool KQxPathedObject::operator<(const KQxPathedObject& other) const
{
    const std::strong_ordering order = ComparePaths(other);
    return order < 0 || (order == 0 && KQxObject::operator<(other));
}

bool KQxOrderedObject::operator<(const KQxOrderedObject& other) const
{
    if (const std::strong_ordering order = m_object.ComparePaths(other.m_object); order != 0)
        return order < 0;
    if (m_type != other.m_type)
        return m_type < other.m_type;
    if (m_majorType != other.m_majorType)
        return m_majorType < other.m_majorType;
    return m_object.IsIdentityLess(other.m_object);
}
