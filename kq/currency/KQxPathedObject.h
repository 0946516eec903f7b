#pragma once

#include "kq/currency/KQxObject.h"
#include "kq/currency/KQxPath.h"

/// An object handle together with the path of the occurrence that is meant. Copies share the identity and the path.
///
/// An identity passed as a pointer must lie on the heap, and is counted from then on. A null pointer stands for the
/// null identity or the null path.
class KQ_API KQxPathedObject : public KQxObject
{
public:
    KQxPathedObject() : KQxPathedObject(KQxPath(), KQxObject()) {}

    // The path starts and ends in the object's database.
    explicit KQxPathedObject(const KQxObject* object);
    explicit KQxPathedObject(KQxObjectBase* identity);

    // The path is copied.
    explicit KQxPathedObject(const KQxPath* path);
    KQxPathedObject(const KQxPath& path, const KQxObject& object);
    KQxPathedObject(const KQxPath& path, KQxObjectBase* identity);

    // Declared so that a move copies, and leaves no handle without a path.
    KQxPathedObject(const KQxPathedObject&) = default;
    KQxPathedObject& operator=(const KQxPathedObject&) = default;

    /// Never null.
    SmartPtr<KQxPath> Path() const { return m_path; }

    bool operator==(const KQxPathedObject& other) const;

    /// By path, then by handle. `KQxPath` tells when that order can change.
    bool operator<(const KQxPathedObject& other) const;

private:
    friend class KQxOrderedObject;

    std::strong_ordering ComparePaths(const KQxPathedObject& other) const
    {
        return m_path->IsPlainlyEqual(*other.m_path) ? std::strong_ordering::equal : m_path->Compare(*other.m_path);
    }
    bool IsIdentityLess(const KQxPathedObject& other) const { return Identity().Less(&other.Identity()); }

    SmartPtr<KQxPath> m_path;
};

/// A handle that has read its object type and identity kind once, in the order of `KQxPathedObject`: an ordered
/// container of many handles then asks each identity only for the order of its own kind.
class KQ_API KQxOrderedObject
{
public:
    explicit KQxOrderedObject(const KQxPathedObject& object)
        : m_object(object), m_type(object.Type()), m_majorType(object.MajorType())
    {}

    const KQxPathedObject& Object() const { return m_object; }

    bool operator<(const KQxOrderedObject& other) const;

private:
    KQxPathedObject m_object;
    KQx::ObjectTypeEnum m_type;
    KQxObject::EMajorType m_majorType;
};

using KQxPathedObjects = std::vector<KQxPathedObject>;
