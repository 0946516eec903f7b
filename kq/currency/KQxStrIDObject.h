#pragma once

#include "kq/currency/KQxObjectBase.h"

#include <string>
#include <string_view>

/// The identity of an object that one or two texts name within a representation.
class KQ_API KQxStrIDObject : public KQxObjectBase
{
public:
    KQxStrIDObject(std::wstring_view id, std::wstring_view secondaryId, UFRxRep* rep, KQx::ObjectTypeEnum type)
        : m_id(id), m_secondaryId(secondaryId), m_rep(rep), m_type(type)
    {}
    KQxStrIDObject(std::wstring_view id, UFRxRep* rep, KQx::ObjectTypeEnum type) : KQxStrIDObject(id, {}, rep, type) {}

    std::wstring ID() const { return m_id; }
    std::wstring SecondaryId() const { return m_secondaryId; }

    KQx::ObjectTypeEnum Type() const override { return m_type; }
    EMajorType MajorType() const override { return kStrID; }
    DMeDatabase* Database() const override;
    UFRxRep* Rep() const override { return m_rep; }
    bool Equals(const KQxObjectBase* other) const override;
    bool Less(const KQxObjectBase* other) const override;

    const KQxStrIDObject* KQxStrIDObj() const override { return this; }
    KQxStrIDObject* KQxStrIDObj() override { return this; }

private:
    std::wstring m_id;
    std::wstring m_secondaryId;
    UFRxRep* m_rep;
    KQx::ObjectTypeEnum m_type;
};
