/*
 * Answers a handle's questions when there is no object, so that the handle can call its identity
 * without a null check.
 */
#pragma once

#include "kq/currency/KQxObjectBase.h"

/// The identity of no object.
class KQ_API KQxNullObject : public KQxObjectBase
{
public:
    KQx::ObjectTypeEnum Type() const override { return KQx::kUnknownObjectType; }
    EMajorType MajorType() const override { return kNull; }
    DMeDatabase* Database() const override { return nullptr; }
    UFRxRep* Rep() const override { return nullptr; }
    // When a handle asks, the other identity is null too, as the major types have already agreed.
    bool Equals(const KQxObjectBase*) const override { return true; }
    bool Less(const KQxObjectBase*) const override { return false; }
};
