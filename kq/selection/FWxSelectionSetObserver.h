#pragma once

#include "kq/currency/SmartPtr.h"
#include "platform/Export.h"

#include <cstdint>

class FWxSelection;
class FWxSelectionSet;

/// Hears of the changes of selection sets. Whoever makes one owns it, and removes it from its sets before deleting it.
class KQ_API FWxSelectionSetObserver
{
public:
    virtual void OnSelectionsAdded(SmartPtr<FWxSelectionSet> group) = 0;
    virtual void OnSelectionAdded(SmartPtr<FWxSelection> selection) = 0;
    virtual void OnSelectionsRemoved(SmartPtr<FWxSelectionSet> group) = 0;
    virtual void OnSelectionRemoved(SmartPtr<FWxSelection> selection) = 0;

    /// An observed set is being destroyed. It has let go of the observer already.
    virtual void OnSetDeleted() {}

    /// The outermost batch has ended, and the observer was registered with FWxSelectionBatcher.
    virtual void OnEndBatch() {}

    /// A composite change has ended, whether or not it changed anything. Only called under NotifyOnce.
    virtual void OnCompositeChange() {}

    /// Asks for one OnCompositeChange in place of the reports of a composite change.
    void NotifyOnce(bool notifyOnce) { m_notifyOnce = notifyOnce; }
    bool ShouldNotifyOnce() const { return m_notifyOnce; }

protected:
    FWxSelectionSetObserver() = default;

    /// The count of sets is copied too, although they do not hold the copy.
    FWxSelectionSetObserver(const FWxSelectionSetObserver&) = default;
    FWxSelectionSetObserver& operator=(const FWxSelectionSetObserver&) = default;
    virtual ~FWxSelectionSetObserver();

    /// Does nothing while a set holds the observer.
    void DeleteThis();

private:
    friend class FWxSelectionSet;
    friend class FWxSelectionSetMapper;

    void AddSetCnt() { ++m_setCount; }
    void ReleaseSetCnt();

    bool m_notifyOnce = false;
    int16_t m_setCount = 0;
};
