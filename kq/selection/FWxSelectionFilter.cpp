#include "kq/selection/FWxSelectionFilter.h"

#include "platform/os/Process.h"

#include <algorithm>

namespace
{

FWxTypeFilterItem* AsTypeItem(const SmartPtr<FWxFilterItem>& item)
{
    return dynamic_cast<FWxTypeFilterItem*>(item.Get());
}

FWxEntityFilterItem* AsEntityItem(const SmartPtr<FWxFilterItem>& item)
{
    return dynamic_cast<FWxEntityFilterItem*>(item.Get());
}

} // namespace

void FWxSelectionFilter::Add(const SmartPtr<FWxFilterItem>& item)
{
    if (AsTypeItem(item))
        m_typeItems.push_back(item);
    else if (const FWxEntityFilterItem* entityItem = AsEntityItem(item))
        (entityItem->IsSelectable() ? m_entityItems : m_notEntityItems).push_back(item);
}

void FWxSelectionFilter::Clear()
{
    m_typeItems.clear();
    m_entityItems.clear();
    m_notEntityItems.clear();
}

FWxTypeFilterItem* FWxSelectionFilter::GetTypeFilterItem(int index) const
{
    return AsTypeItem(m_typeItems[index]);
}

FWxEntityFilterItem* FWxSelectionFilter::GetEntityFilterItem(size_t index) const
{
    return AsEntityItem(m_entityItems[index]);
}

FWxEntityFilterItem* FWxSelectionFilter::GetNotEntityFilterItem(size_t index) const
{
    return AsEntityItem(m_notEntityItems[index]);
}

bool FWxSelectionFilter::PreQualify(const std::type_info& type) const
{
    if (HNx::type_info_Equals(type, typeid(std::nullptr_t)))
        return false;
    const auto passes = [&](const auto& item) { return AsTypeItem(item)->PreQualify(type); };
    return m_typeItems.empty() || std::ranges::any_of(m_typeItems, passes);
}

bool FWxSelectionFilter::PreQualify(HNxHierPath* path) const
{
    const auto passes = [&](const auto& item) { return AsEntityItem(item)->PreQualify(path); };
    return std::ranges::all_of(m_entityItems, passes) && std::ranges::none_of(m_notEntityItems, passes);
}

bool FWxSelectionFilter::Qualify(const SmartPtr<FWxSelection>& candidate) const
{
    const auto passes = [&](const auto& item) { return item->Qualify(candidate); };
    return QualifyEntity(candidate) && (m_typeItems.empty() || std::ranges::any_of(m_typeItems, passes));
}

bool FWxSelectionFilter::QualifyEntity(const SmartPtr<FWxSelection>& candidate) const
{
    const auto passes = [&](const auto& item) { return item->Qualify(candidate); };
    return std::ranges::all_of(m_entityItems, passes) && std::ranges::none_of(m_notEntityItems, passes);
}

void FWxSelectionFilter::TranslateSelection(const SmartPtr<FWxSelection>& selection,
                                            SmartPtr<FWxSelectionSet>& into) const
{
    bool isClaimed = false;
    for (const auto& item : m_entityItems)
    {
        SmartPtr<FWxSelection> translated;
        isClaimed |= AsEntityItem(item)->TranslateSelection(selection, translated);
        if (translated)
            into->Add(translated);
    }
    if (!isClaimed)
        into->Add(selection);
}

void FWxSelectionFilter::GetPartialSelections(SmartPtr<FWxSelectionSet> set) const
{
    for (const auto& item : m_entityItems)
        item->GetSelectionsNotTotallyInFenceWindow(set);
}
