/*
 * Holds one or two numbers with the representation in which they count, and answers the questions
 * that a handle asks of its identity.
 */
#pragma once

#include "kq/currency/KQxObjectBase.h"

/// The identity of an object that one or two numbers name within a representation.
class KQ_API KQxIntIDObject : public KQxObjectBase
{
public:
    // Marks an identity made from one number. It is compared like any other value, so (7,
    // kNoSecondaryId) equals an identity made from 7 alone, but (7, 0) does not.
    static constexpr uint32_t kNoSecondaryId = 0xFFFFFFFF;

    KQxIntIDObject(uint32_t id, uint32_t secondaryId, UFRxRep* rep, KQx::ObjectTypeEnum type)
        : m_id(id), m_secondaryId(secondaryId), m_rep(rep), m_type(type)
    {}
    KQxIntIDObject(uint32_t id, UFRxRep* rep, KQx::ObjectTypeEnum type) : KQxIntIDObject(id, kNoSecondaryId, rep, type)
    {}

    uint32_t ID() const { return m_id; }
    uint32_t SecondaryId() const { return m_secondaryId; }

    KQx::ObjectTypeEnum Type() const override { return m_type; }
    EMajorType MajorType() const override { return kIntID; }
    DMeDatabase* Database() const override;
    UFRxRep* Rep() const override { return m_rep; }
    bool Equals(const KQxObjectBase* other) const override;
    bool Less(const KQxObjectBase* other) const override;

    const KQxIntIDObject* KQxIntIDObj() const override { return this; }
    KQxIntIDObject* KQxIntIDObj() override { return this; }

private:
    uint32_t m_id;
    uint32_t m_secondaryId;
    // May be null, in which case there is no database either.
    UFRxRep* m_rep;
    // Equals() and Less() leave this out, because a handle compares the types first.
    KQx::ObjectTypeEnum m_type;
};
