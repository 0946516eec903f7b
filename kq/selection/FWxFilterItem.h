#pragma once

#include "kq/selection/FWxSelectionSet.h"

/// One condition of a selection filter.
class KQ_API FWxFilterItem : public CountedObj
{
public:
    virtual bool Qualify(const SmartPtr<FWxSelection>& candidate) const = 0;

    /// Adds to the set what a window selection has only touched.
    virtual void GetSelectionsNotTotallyInFenceWindow(SmartPtr<FWxSelectionSet>) const {}

    /// The item itself heeds the flag, or not: a filter asks inactive items too.
    void Activate(bool isActive) { m_isActive = isActive; }
    bool IsActive() const { return m_isActive; }

private:
    bool m_isActive = true;
};
