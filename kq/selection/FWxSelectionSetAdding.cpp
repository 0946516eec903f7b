#include "kq/selection/FWxSSHWMCommand.h"
#include "kq/selection/FWxSelectSorter.h"
#include "kq/selection/FWxSelectionFilter.h"
#include "kq/selection/FWxSelectionSet.h"

#include <algorithm>

/// Puts selections in their places in a set. It keeps no position over a report, since observers may change the set.
class FWxSelectionSet::Adder
{
public:
    /// Where a set is given, it collects what would otherwise be reported.
    Adder(FWxSelectionSet& set, FWxSelectionSet* added, FWxSelectionSet* removed)
        : m_set(set), m_selections(set.m_selections), m_added(added), m_removed(removed)
    {}

    void Append(const SmartPtr<FWxSelection>& selection)
    {
        if (selection && !m_set.Contains(selection))
        {
            m_selections.Insert(m_selections.end(), selection);
            Report(selection, true);
        }
    }

    void TranslateAndPlace(const SmartPtr<FWxSelection>& selection)
    {
        auto translations = MakeSmartPtr<FWxSelectionSet>();
        if (const FWxSelectionFilter* filter = m_set.m_options.filter)
            filter->TranslateSelection(selection, translations);
        else
            translations->Add(selection);

        for (const auto& translation : translations->GetSelections())
        {
            if (Place(translation) == Then::kStop)
                break;
        }
    }

private:
    using Position = IndexedSelections::Position;

    /// Whether the remaining translations of a selection are placed too.
    enum class Then
    {
        kGoOn,
        kStop
    };

    Then Place(const SmartPtr<FWxSelection>& selection)
    {
        const bool displaces = selection->AllowSorterToDistinguishEqualSelections();
        if (!displaces && m_set.Contains(selection))
            return Then::kGoOn;
        return m_set.GetOptInsertion() ? PlaceFromBack(selection, displaces) : PlaceFromFront(selection, displaces);
    }

    Then PlaceFromFront(const SmartPtr<FWxSelection>& selection, bool displaces)
    {
        Position place = m_selections.begin();
        for (; place != m_selections.end() && !Precedes(selection, *place); ++place)
        {
            if ((*place)->IsSameSelection(selection))
                return Then::kStop;
        }
        m_selections.Insert(place, selection);
        if (displaces)
            Displace(SameAs(selection, place, m_selections.end()));
        Report(selection, true);
        return Then::kGoOn;
    }

    Then PlaceFromBack(const SmartPtr<FWxSelection>& selection, bool displaces)
    {
        Position place = m_selections.end();
        while (place != m_selections.begin() && Precedes(selection, *std::prev(place)))
            --place;

        if (place == m_selections.begin())
        {
            if (displaces)
                Displace(SameAs(selection, place, m_selections.end()));
            m_selections.Insert(m_selections.begin(), selection);
            Report(selection, true);
            return Then::kGoOn;
        }

        if (displaces && !SameAs(selection, m_selections.begin(), place).empty())
            return Then::kStop;
        m_selections.Insert(place, selection);
        if (displaces)
        {
            FWxSelectionList others = SameAs(selection, place, m_selections.end());
            others.remove(selection);
            Displace(others);
        }
        Report(selection, true);
        return Then::kStop;
    }

    bool Precedes(const SmartPtr<FWxSelection>& candidate, const SmartPtr<FWxSelection>& existing) const
    {
        FWxSelectSorter* sorter = m_set.GetSelectionSorter();
        return sorter && sorter->Precedes(candidate, existing);
    }

    static FWxSelectionList SameAs(const SmartPtr<FWxSelection>& selection, Position first, Position last)
    {
        FWxSelectionList same;
        std::copy_if(first, last, std::back_inserter(same),
                     [&](const auto& element) { return element->IsSameSelection(selection); });
        return same;
    }

    /// Seeks each from the back: the object that has just been placed further ahead may be among them.
    void Displace(const FWxSelectionList& displaced)
    {
        for (const auto& selection : displaced)
        {
            const FWxSelectionList& list = m_selections.List();
            if (const auto found = std::find(list.rbegin(), list.rend(), selection); found != list.rend())
                Report(m_selections.Erase(std::prev(found.base())), false);
        }
    }

    void Report(const SmartPtr<FWxSelection>& selection, bool added)
    {
        if (FWxSelectionSet* collector = added ? m_added : m_removed)
            collector->Add(selection);
        else
            m_set.NotifyObservers(selection, added);
    }

    FWxSelectionSet& m_set;
    IndexedSelections& m_selections;
    FWxSelectionSet* m_added;
    FWxSelectionSet* m_removed;
};

void FWxSelectionSet::Add(const SmartPtr<FWxSelection>& selection)
{
    SmartPtr<FWxSelectionSet> none;
    AddImpl(selection, none, none, false);
}

void FWxSelectionSet::AddMultipleAPI(const SmartPtr<FWxSelectionSet>& other)
{
    if (!other || other->IsEmpty())
        return;
    auto added = MakeSmartPtr<FWxSelectionSet>();
    auto removed = MakeSmartPtr<FWxSelectionSet>();
    for (const auto& selection : FWxSelectionList(other->GetSelections()))
        AddImpl(selection, added, removed, true);
    if (!added->IsEmpty())
        NotifyObservers(added, true);
    if (!removed->IsEmpty())
        NotifyObservers(removed, false);
}

void FWxSelectionSet::AddImpl(const SmartPtr<FWxSelection>& selection, SmartPtr<FWxSelectionSet>& added,
                              SmartPtr<FWxSelectionSet>& removed, bool batch)
{
    Adder adder(*this, batch ? added.Get() : nullptr, batch ? removed.Get() : nullptr);
    if (m_options.sorter || (m_options.filter && !m_options.filter->IsEmpty()))
    {
        StartNotificationOfCompositeEvent();
        adder.TranslateAndPlace(selection);
        EndNotificationOfCompositeEvent();
    }
    else
    {
        adder.Append(selection);
    }
    Prune();
}

int32_t FWxSelectionSet::Prune()
{
    FWxSSHWMCommand::RaiseHighWaterMark(GetSelections().size());
    if (GetMaxSize() == kSelectionSetNoLimitSet)
        return 0;

    FWxSelectionList dropped;
    while (GetSelections().size() > GetMaxSize())
        dropped.push_back(m_selections.Erase(std::prev(m_selections.end())));
    for (const auto& selection : dropped)
        NotifyObservers(selection, false);
    return static_cast<int32_t>(dropped.size());
}
