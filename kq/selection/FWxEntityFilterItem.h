#pragma once

#include "kq/selection/FWxFilterItem.h"

/// Recognises what is, or matches, one selection. A filter then accepts only that, or anything but that.
class KQ_API FWxEntityFilterItem : public FWxFilterItem
{
public:
    FWxEntityFilterItem(const SmartPtr<FWxSelection>& entity, bool include) : m_include(include), m_entity(entity) {}

    /// Whether the candidate is recognised, whatever the filter then makes of that.
    bool Qualify(const SmartPtr<FWxSelection>& candidate) const override;

    virtual bool PreQualify(HNxHierPath*) const { return m_include; }

    /// May give another selection for a set to take.
    /// @return whether the selection itself is to be left out.
    virtual bool TranslateSelection(const SmartPtr<FWxSelection>& selection, SmartPtr<FWxSelection>& translated);

    bool IsSelectable() const { return m_include; }

private:
    bool m_include;
    SmartPtr<FWxSelection> m_entity;
};
