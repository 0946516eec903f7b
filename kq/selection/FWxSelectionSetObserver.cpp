#include "kq/selection/FWxSelectionSetObserver.h"

#include "kq/selection/FWxSelectionBatcher.h"

FWxSelectionSetObserver::~FWxSelectionSetObserver()
{
    FWxSelectionBatcher::Unregister(this);
}

void FWxSelectionSetObserver::DeleteThis()
{
    if (m_setCount == 0)
        delete this;
}

void FWxSelectionSetObserver::ReleaseSetCnt()
{
    if (m_setCount > 0)
        --m_setCount;
}
