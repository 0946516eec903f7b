#include "kq/selection/FWxEntityFilterItem.h"

bool FWxEntityFilterItem::Qualify(const SmartPtr<FWxSelection>& candidate) const
{
    return candidate && (candidate->IsSameSelection(m_entity) || candidate->MatchesEntity(m_entity));
}

bool FWxEntityFilterItem::TranslateSelection(const SmartPtr<FWxSelection>&, SmartPtr<FWxSelection>&)
{
    return false;
}
