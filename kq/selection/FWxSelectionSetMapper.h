#pragma once

#include "kq/selection/FWxSelectionSet.h"
#include "kq/selection/FWxSelectionSetObserver.h"

/// Ties a registered set to the observer that mirrors it.
class KQ_API FWxSelectionSetMapper
{
public:
    /// Owns the observer, which may be null. It must have been removed from the set when the mapper is destroyed.
    FWxSelectionSetMapper(SmartPtr<FWxSelectionSet> set, FWxSelectionSetObserver* observer)
        : m_set(std::move(set)), m_observer(observer)
    {}
    FWxSelectionSetMapper(const FWxSelectionSetMapper&) = delete;
    FWxSelectionSetMapper& operator=(const FWxSelectionSetMapper&) = delete;
    virtual ~FWxSelectionSetMapper() { delete m_observer; }

    const SmartPtr<FWxSelectionSet>& Set() const { return m_set; }
    FWxSelectionSetObserver* Observer() const { return m_observer; }

private:
    SmartPtr<FWxSelectionSet> m_set;
    FWxSelectionSetObserver* m_observer;
};
