#include "platform/database/DMeCloneCommander.h"

#include "platform/database/DMeArena.h"
#include "platform/database/DMeMetaType.h"
#include "platform/util/ScopeGuards.h"

#include <utility>

void DMeCloneCommander::Add(const DMeVMeta* object)
{
    if (object)
        m_added.push_back(object);
}

void DMeCloneCommander::Map(const DMeVMeta* source, DMeVMeta* destination)
{
    m_clones[source] = destination;
}

void DMeCloneCommander::MapSegment(const DMeSegment* source, DMeSegment* destination)
{
    m_destinations[source] = destination;
}

HNxResult DMeCloneCommander::CloneObjects(ECloneAddLock, ECloneAddLock)
{
    const DMeArena::ReusePause pause;
    HNxResult firstFailure;
    while (!m_added.empty() || !m_jobs.empty())
    {
        if (HNxResult result = RunClones(); result.IsError())
            return result;
        if (HNxResult result = RunPostClones(); firstFailure.IsSuccess())
            firstFailure = result;
    }
    return firstFailure;
}

HNxResult DMeCloneCommander::RunClones()
{
    ScopeExit discard([this] { DiscardClones(); });
    for (const DMeVMeta* object : std::exchange(m_added, {}))
        CloneInto(object, object->GetSegment());

    // The list grows while it is worked through.
    for (size_t i = 0; i < m_jobs.size(); ++i)
    {
        const Job job = m_jobs[i];
        m_currentDestination = job.clone->GetSegment();
        if (HNxResult result = job.source->GetMeta()->_Clone(job.source, job.clone, *this); result.IsError())
            return result;
    }
    discard.Dismiss();
    return {};
}

HNxResult DMeCloneCommander::RunPostClones()
{
    HNxResult firstFailure;
    for (const Job& job : std::exchange(m_jobs, {}))
    {
        if (!DMe::IsAlive(job.clone) || !DMe::IsAlive(job.source))
            continue;
        m_currentDestination = job.clone->GetSegment();
        const HNxResult result = job.clone->GetMeta()->_PostClone(job.clone, job.source, *this);
        if (result.IsError() && firstFailure.IsSuccess())
            firstFailure = result;
    }
    return firstFailure;
}

void DMeCloneCommander::DiscardClones()
{
    // Owners come before what they own, which is then found gone. That cannot be told on the heap, where only the first
    // clone is known to have no owner.
    bool isFirst = true;
    for (const Job& job : std::exchange(m_jobs, {}))
    {
        m_clones.erase(job.source);
        if (std::exchange(isFirst, false) || DMe::SegmentOf(job.clone))
            DMe::Delete(job.clone);
    }
}

DMeVMeta* DMeCloneCommander::FindClone(const DMeVMeta* source) const
{
    const auto found = m_clones.find(source);
    return found != m_clones.end() && DMe::IsAlive(found->second) ? found->second : nullptr;
}

DMeVMeta* DMeCloneCommander::CloneReferenced(DMeVMeta* target)
{
    if (!target || !(m_clones.contains(target) || DestinationFor(*target)))
        return target;
    return CloneInto(target, nullptr);
}

DMeVMeta* DMeCloneCommander::CloneOwned(const DMeVMeta* owned)
{
    return owned ? CloneInto(owned, m_currentDestination) : nullptr;
}

DMeVMeta* DMeCloneCommander::CloneInto(const DMeVMeta* source, DMeSegment* fallback)
{
    if (m_clones.contains(source) || !source->GetMeta()->CloneEnabled())
        return FindClone(source);

    DMeSegment* mapped = DestinationFor(*source);
    auto* clone = static_cast<DMeVMeta*>(source->GetMeta()->Construct(mapped ? mapped : fallback));
    m_jobs.push_back({source, clone});
    Map(source, clone);
    return clone;
}

DMeSegment* DMeCloneCommander::DestinationFor(const DMeVMeta& source) const
{
    auto found = m_destinations.find(source.GetSegment());
    if (found == m_destinations.end())
        found = m_destinations.find(nullptr);
    return found == m_destinations.end() ? nullptr : found->second;
}
