#include "kq/selection/FWxSelectionSetMgrObserver.h"

#include "kq/selection/FWxSelectionSetMgr.h"

void FWxSelectionSetMgrObserver::OnSelectionsAdded(SmartPtr<FWxSelectionSet> group)
{
    m_manager->GetDrawSelectionSet()->Union(group);
}

void FWxSelectionSetMgrObserver::OnSelectionAdded(SmartPtr<FWxSelection> selection)
{
    m_manager->GetDrawSelectionSet()->Add(selection);
}

void FWxSelectionSetMgrObserver::OnSelectionsRemoved(SmartPtr<FWxSelectionSet> group)
{
    m_manager->GetDrawSelectionSet()->Subtract(group);
}

void FWxSelectionSetMgrObserver::OnSelectionRemoved(SmartPtr<FWxSelection> selection)
{
    m_manager->GetDrawSelectionSet()->Remove(selection);
}
