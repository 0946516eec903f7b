#pragma once

#include "kq/currency/KQxObjectBase.h"
#include "kq/currency/SmartPtr.h"

/// The handle of any host object: a small value that can be compared, ordered and asked what and where the object is.
/// Copies share one identity. A host makes a handle from an identity through `KQxPathedObject`.
class KQ_API KQxObject
{
public:
    using EMajorType = KQxObjectBase::EMajorType;

    /// The null handle.
    KQxObject() : KQxObject(nullptr) {}
    KQxObject(const KQxObject&) = default;
    KQxObject& operator=(const KQxObject&) = default;
    virtual ~KQxObject() = default;

    KQx::ObjectTypeEnum Type() const { return m_identity->Type(); }
    EMajorType MajorType() const { return m_identity->MajorType(); }
    DMeDatabase* Database() const { return m_identity->Database(); }
    UFRxRep* Rep() const { return m_identity->Rep(); }
    bool IsNull() const { return MajorType() == EMajorType::kNull; }
    bool IsNotNull() const { return !IsNull(); }

    // The identity as one kind, or null when it is of another.
    const RDxKQxObject* RDxObj() const { return Identity().RDxObj(); }
    RDxKQxObject* RDxObj() { return m_identity->RDxObj(); }
    const MIxKQxObject* MIxObj() const { return Identity().MIxObj(); }
    MIxKQxObject* MIxObj() { return m_identity->MIxObj(); }
    const CGxKQxObject* CGxObj() const { return Identity().CGxObj(); }
    CGxKQxObject* CGxObj() { return m_identity->CGxObj(); }
    const KQxIDedObject* KQxIDedObj() const { return Identity().KQxIDedObj(); }
    KQxIDedObject* KQxIDedObj() { return m_identity->KQxIDedObj(); }
    const KQxVMetaObject* KQxVMetaObj() const { return Identity().KQxVMetaObj(); }
    KQxVMetaObject* KQxVMetaObj() { return m_identity->KQxVMetaObj(); }
    const KQxIntIDObject* KQxIntIDObj() const { return Identity().KQxIntIDObj(); }
    KQxIntIDObject* KQxIntIDObj() { return m_identity->KQxIntIDObj(); }
    const KQxStrIDObject* KQxStrIDObj() const { return Identity().KQxStrIDObj(); }
    KQxStrIDObject* KQxStrIDObj() { return m_identity->KQxStrIDObj(); }
    const KQxCompoundIDedObject* KQxCompdIDObj() const { return Identity().KQxCompdIDObj(); }
    KQxCompoundIDedObject* KQxCompdIDObj() { return m_identity->KQxCompdIDObj(); }
    const BRxKQxObject* BRxObj() const { return Identity().BRxObj(); }
    BRxKQxObject* BRxObj() { return m_identity->BRxObj(); }

    bool operator==(const KQxObject& other) const;

    /// By object type, then by kind of identity, then in the kind's own order.
    bool operator<(const KQxObject& other) const;

private:
    friend class KQxPathedObject;

    /// A null pointer gives the null handle.
    explicit KQxObject(KQxObjectBase* identity);

    const KQxObjectBase& Identity() const { return *m_identity; }

    SmartPtr<KQxObjectBase> m_identity; ///< Never null.
};
