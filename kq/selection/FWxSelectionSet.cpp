#include "kq/selection/FWxSelectionSet.h"

#include "kq/selection/FWxSelectSorter.h"
#include "kq/selection/FWxSelectionFilter.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxColorScheme.h"

#include <algorithm>

FWxSelectionSet::FWxSelectionSet()
{
    const auto* scheme = DMe::StaticInterface<IFxColorScheme>();
    if (PLxColor color; scheme && scheme->GetDefaultSelectionColor(color))
        SetColor(color);
}

FWxSelectionSet::FWxSelectionSet(const SmartPtr<FWxSelectionSet>& source)
    : FWxSelectionSet(source->m_selections, source->m_look)
{}

FWxSelectionSet::FWxSelectionSet(IndexedSelections selections, const Look& look)
    : m_selections(std::move(selections)), m_look(look)
{}

void FWxSelectionSet::SetSelectionSorter(FWxSelectSorter* sorter)
{
    if (m_options.sorter)
        m_options.sorter->SetCacheActive(false);
    m_options.sorter = sorter;
    if (sorter)
        sorter->SetCacheActive(true);
}

SmartPtr<FWxSelection> FWxSelectionSet::Contains(const SmartPtr<FWxSelection>& selection) const
{
    return selection ? m_selections.FindEqual(selection) : nullptr;
}

bool FWxSelectionSet::Contains(const SmartPtr<FWxSelectionSet>& other) const
{
    return std::ranges::all_of(other->m_selections, [&](const auto& each) { return Contains(each) != nullptr; });
}

bool FWxSelectionSet::IsEqual(const SmartPtr<FWxSelectionSet>& other) const
{
    return other && IsEqual(other->GetSelections());
}

bool FWxSelectionSet::AnySelected(const FWxSelectionFilter* filter) const
{
    return std::ranges::any_of(m_selections, [&](const auto& each) { return !filter || filter->Qualify(each); });
}

void FWxSelectionSet::ConvertTo(KQxPathedObjects* objects) const
{
    for (const auto& selection : m_selections)
        objects->push_back(selection->Target());
}

void FWxSelectionSet::Insert(const SmartPtr<FWxSelection>& anchor, const SmartPtr<FWxSelection>& selection, bool before)
{
    if (!selection || Contains(selection))
        return;
    if (const auto position = std::ranges::find(m_selections, anchor); position != m_selections.end())
        m_selections.Insert(before ? position : std::next(position), selection);
}

void FWxSelectionSet::Replace(const SmartPtr<FWxSelection>& old, const SmartPtr<FWxSelection>& selection)
{
    if (!selection || Contains(selection))
        return;
    if (const auto position = std::ranges::find(m_selections, old); position != m_selections.end())
    {
        m_selections.Insert(position, selection);
        m_selections.Erase(position);
    }
}

void FWxSelectionSet::Remove(const SmartPtr<FWxSelection>& selection)
{
    if (const auto own = Contains(selection))
    {
        m_selections.EraseObject(own);
        NotifyObservers(own, false);
    }
}

void FWxSelectionSet::RemoveAll()
{
    if (IsEmpty())
        return;
    const SmartPtr<FWxSelectionSet> snapshot = new FWxSelectionSet(std::exchange(m_selections, {}), m_look);
    NotifyObservers(snapshot, false);
}

void FWxSelectionSet::SetSelections(const SmartPtr<FWxSelectionSet>& source)
{
    if (source == this)
        return;
    StartNotificationOfCompositeEvent();
    RemoveAll();
    AppendGroup(source);
    EndNotificationOfCompositeEvent();
}

void FWxSelectionSet::SetSelections(const FWxSelectionList& selections)
{
    m_selections = IndexedSelections(selections);
}

void FWxSelectionSet::Union(const SmartPtr<FWxSelectionSet>& other)
{
    // An empty set lacks each of the other's selections, and the group of them is made only for those who hear of it.
    if (IsEmpty() && m_observers.empty() && !m_options.breakOnChange)
    {
        m_selections.Append(other->m_selections);
        return;
    }
    const auto missing = MakeSmartPtr<FWxSelectionSet>(other);
    for (const auto& selection : m_selections)
        missing->Remove(selection);
    AppendGroup(missing);
}

void FWxSelectionSet::Intersect(const SmartPtr<FWxSelectionSet>& other)
{
    // Nothing is reported in the loop, so whether anyone will hear of the dropped selections is known before it.
    const bool isReported = !m_observers.empty();
    FWxSelectionList dropped;
    for (auto position = m_selections.begin(); position != m_selections.end();)
    {
        const auto current = position++;
        if (other->Contains(*current))
            continue;
        SmartPtr<FWxSelection> selection = m_selections.Erase(current);
        if (isReported)
            dropped.push_back(std::move(selection));
    }
    if (!isReported)
        return;
    const auto group = MakeSmartPtr<FWxSelectionSet>();
    group->m_selections = IndexedSelections(std::move(dropped));
    NotifyObservers(group, false);
}

void FWxSelectionSet::Subtract(const FWxSelectionList& selections)
{
    const auto own = MakeSmartPtr<FWxSelectionSet>();
    own->m_selections.MakeRoomFor(std::min(selections.size(), GetSelections().size()));
    for (const auto& selection : selections)
        own->Add(Contains(selection));
    EraseGroup(own);
}

void FWxSelectionSet::Populate(const SmartPtr<FWxSelectionSet>& source, const FWxSelectionFilter* filter)
{
    const auto missing = MakeSmartPtr<FWxSelectionSet>();
    for (const auto& selection : FWxSelectionList(source->GetSelections()))
    {
        if (filter->Qualify(selection) && !Contains(selection))
            missing->Add(selection);
    }
    AppendGroup(missing);
}

void FWxSelectionSet::TranslateSelections(const FWxSelectionFilter* filter)
{
    auto translated = MakeSmartPtr<FWxSelectionSet>();
    for (const auto& selection : m_selections)
        filter->TranslateSelection(selection, translated);
    if (translated->IsEmpty())
        return;
    m_selections = {};
    AppendGroup(translated);
}

void FWxSelectionSet::ExecuteCtrlWndSelect(const SmartPtr<FWxSelectionSet>& window)
{
    const auto missing = MakeSmartPtr<FWxSelectionSet>();
    const auto present = MakeSmartPtr<FWxSelectionSet>();
    for (const auto& selection : FWxSelectionList(window->GetSelections()))
    {
        if (const auto own = Contains(selection))
            present->Add(own);
        else
            missing->Add(selection);
    }
    StartNotificationOfCompositeEvent();
    AppendGroup(missing);
    EraseGroup(present);
    EndNotificationOfCompositeEvent();
}

void FWxSelectionSet::AppendGroup(const SmartPtr<FWxSelectionSet>& group)
{
    if (group->IsEmpty())
        return;
    m_selections.Append(group->m_selections);
    NotifyObservers(group, true);
}

void FWxSelectionSet::EraseGroup(const SmartPtr<FWxSelectionSet>& group)
{
    if (group->IsEmpty())
        return;
    for (const auto& selection : group->m_selections)
        m_selections.EraseObject(selection);
    NotifyObservers(group, false);
}
