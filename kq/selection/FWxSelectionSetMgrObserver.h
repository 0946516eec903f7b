#pragma once

#include "kq/selection/FWxSelectionSetObserver.h"

class FWxSelectionSetMgr;

/// Repeats the changes of a set in a manager's Draw set.
class KQ_API FWxSelectionSetMgrObserver : public FWxSelectionSetObserver
{
public:
    explicit FWxSelectionSetMgrObserver(FWxSelectionSetMgr* manager) : m_manager(manager) {}

    void OnSelectionsAdded(SmartPtr<FWxSelectionSet> group) override;
    void OnSelectionAdded(SmartPtr<FWxSelection> selection) override;
    void OnSelectionsRemoved(SmartPtr<FWxSelectionSet> group) override;
    void OnSelectionRemoved(SmartPtr<FWxSelection> selection) override;

private:
    FWxSelectionSetMgr* m_manager;
};
