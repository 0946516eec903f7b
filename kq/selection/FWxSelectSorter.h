#pragma once

#include "kq/selection/FWxSelection.h"

/// Decides where in a set a new selection goes.
class KQ_API FWxSelectSorter : public CountedObj
{
public:
    /// What the host calls this order.
    virtual std::wstring GetName() const = 0;

    virtual bool Precedes(const SmartPtr<FWxSelection>& candidate, const SmartPtr<FWxSelection>& existing) = 0;

    /// A set turns the cache on when it takes the sorter, and off when it takes another.
    virtual void SetCacheActive(bool) {}
};
