#pragma once

#include "kq/currency/CountedObj.h"
#include "kq/currency/KQxObjectType.h"

class BRxKQxObject;
class CGxKQxObject;
class DMeDatabase;
class KQxCompoundIDedObject;
class KQxIDedObject;
class KQxIntIDObject;
class KQxStrIDObject;
class KQxVMetaObject;
class MIxKQxObject;
class RDxKQxObject;
class UFRxRep;

/// The identity behind a `KQxObject`. It owns nothing that it refers to: the host keeps those objects alive.
class KQ_API KQxObjectBase : public CountedObj
{
public:
    /// How the object is identified. The host's own kinds of identity answer other values.
    enum EMajorType : int32_t
    {
        kNull = 1,
        kIntID = 5,
        kStrID = 6,
        kIDed = 8,
        kVMeta = 16
    };

    virtual KQx::ObjectTypeEnum Type() const = 0;
    virtual EMajorType MajorType() const = 0;
    virtual DMeDatabase* Database() const = 0;
    virtual UFRxRep* Rep() const = 0;

    // A handle compares only identities of one object type and one major type.
    virtual bool Equals(const KQxObjectBase* other) const = 0;
    virtual bool Less(const KQxObjectBase* other) const = 0;

    // The identity as one kind, or null when it is of another.
    virtual const RDxKQxObject* RDxObj() const { return nullptr; }
    virtual RDxKQxObject* RDxObj() { return nullptr; }
    virtual const MIxKQxObject* MIxObj() const { return nullptr; }
    virtual MIxKQxObject* MIxObj() { return nullptr; }
    virtual const CGxKQxObject* CGxObj() const { return nullptr; }
    virtual CGxKQxObject* CGxObj() { return nullptr; }
    virtual const KQxIDedObject* KQxIDedObj() const { return nullptr; }
    virtual KQxIDedObject* KQxIDedObj() { return nullptr; }
    virtual const KQxVMetaObject* KQxVMetaObj() const { return nullptr; }
    virtual KQxVMetaObject* KQxVMetaObj() { return nullptr; }
    virtual const KQxIntIDObject* KQxIntIDObj() const { return nullptr; }
    virtual KQxIntIDObject* KQxIntIDObj() { return nullptr; }
    virtual const KQxStrIDObject* KQxStrIDObj() const { return nullptr; }
    virtual KQxStrIDObject* KQxStrIDObj() { return nullptr; }
    virtual const KQxCompoundIDedObject* KQxCompdIDObj() const { return nullptr; }
    virtual KQxCompoundIDedObject* KQxCompdIDObj() { return nullptr; }
    virtual const BRxKQxObject* BRxObj() const { return nullptr; }
    virtual BRxKQxObject* BRxObj() { return nullptr; }
};
