#pragma once

#include "kq/currency/KQxObjectBase.h"

class DMeVMeta;

/// The identity of a persistent object that is known by its address.
class KQ_API KQxVMetaObject : public KQxObjectBase
{
public:
    explicit KQxVMetaObject(DMeVMeta* object, KQx::ObjectTypeEnum type = KQx::kUnknownObjectType)
        : m_object(object), m_type(type)
    {}

    const DMeVMeta* VMetaObject() const { return m_object; }
    DMeVMeta* VMetaObject() { return m_object; }

    KQx::ObjectTypeEnum Type() const override { return m_type; }
    EMajorType MajorType() const override { return kVMeta; }
    DMeDatabase* Database() const override;
    UFRxRep* Rep() const override;
    bool Equals(const KQxObjectBase* other) const override;
    bool Less(const KQxObjectBase* other) const override;

    const KQxVMetaObject* KQxVMetaObj() const override { return this; }
    KQxVMetaObject* KQxVMetaObj() override { return this; }

private:
    DMeVMeta* m_object;
    KQx::ObjectTypeEnum m_type;
};
