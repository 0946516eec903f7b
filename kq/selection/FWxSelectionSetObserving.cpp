#include "kq/selection/FWxSelectionSet.h"
#include "kq/selection/FWxSelectionSetObserver.h"
#include "platform/os/Diagnostics.h"
#include "platform/util/Lookup.h"

/// Walks a copy of the list and skips who has left it, since a call may remove and delete observers.
template <class Call>
void FWxSelectionSet::ForEachObserver(Call call)
{
    for (FWxSelectionSetObserver* observer : std::vector(m_observers.begin(), m_observers.end()))
    {
        if (HasObserver(observer))
            call(*observer);
    }
}

template <class Subject>
void FWxSelectionSet::Report(SmartPtr<Subject> subject, void (FWxSelectionSetObserver::*tell)(SmartPtr<Subject>))
{
    if (m_options.breakOnChange)
        DebugBreak();
    ForEachObserver([&](FWxSelectionSetObserver& observer) {
        if (!m_isInCompositeChange || !observer.ShouldNotifyOnce())
            (observer.*tell)(subject);
    });
}

FWxSelectionSet::FWxSelectionSet(const FWxSelectionSet& other) : CountedObj(other)
{
    *this = other;
}

FWxSelectionSet& FWxSelectionSet::operator=(const FWxSelectionSet& other)
{
    m_selections = other.m_selections;
    for (FWxSelectionSetObserver* observer : other.m_observers)
        observer->AddSetCnt();
    for (FWxSelectionSetObserver* observer : m_observers)
        observer->ReleaseSetCnt();
    m_observers = other.m_observers;
    m_look = other.m_look;
    m_options = other.m_options;
    m_isInCompositeChange = other.m_isInCompositeChange;
    return *this;
}

FWxSelectionSet::~FWxSelectionSet()
{
    ForEachObserver([this](FWxSelectionSetObserver& observer) {
        RemoveObserver(&observer);
        observer.OnSetDeleted();
    });
}

void FWxSelectionSet::AddObserver(FWxSelectionSetObserver* observer)
{
    if (!observer || HasObserver(observer))
        return;

    // A set that no handle holds would die with the one made here, so a snapshot stands in for it.
    if (!IsEmpty())
        observer->OnSelectionsAdded(RefCount() != 0 ? this : new FWxSelectionSet(m_selections, m_look));
    m_observers.push_back(observer);
    observer->AddSetCnt();
}

void FWxSelectionSet::RemoveObserver(FWxSelectionSetObserver* observer)
{
    if (m_observers.remove(observer) != 0)
        observer->ReleaseSetCnt();
}

bool FWxSelectionSet::HasObserver(const FWxSelectionSetObserver* observer) const
{
    return HNx::Contains(m_observers, observer);
}

void FWxSelectionSet::NotifyObservers(const SmartPtr<FWxSelection>& selection, bool added)
{
    Report(selection,
           added ? &FWxSelectionSetObserver::OnSelectionAdded : &FWxSelectionSetObserver::OnSelectionRemoved);
}

void FWxSelectionSet::NotifyObservers(const SmartPtr<FWxSelectionSet>& group, bool added)
{
    Report(group, added ? &FWxSelectionSetObserver::OnSelectionsAdded : &FWxSelectionSetObserver::OnSelectionsRemoved);
}

void FWxSelectionSet::EndNotificationOfCompositeEvent()
{
    m_isInCompositeChange = false;
    ForEachObserver([](FWxSelectionSetObserver& observer) {
        if (observer.ShouldNotifyOnce())
            observer.OnCompositeChange();
    });
}
