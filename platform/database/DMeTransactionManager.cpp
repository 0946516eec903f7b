#include "platform/database/DMeTransactionManager.h"

#include "platform/database/DMeSegment.h"
#include "platform/util/Immortal.h"
#include "platform/util/InstanceRegistry.h"
#include "platform/util/Ranges.h"
#include "platform/util/ScopeGuards.h"

#include <functional>

namespace
{

using Observers = InstanceRegistry<DMeTxnObserver>;

template <class... Arguments>
void Announce(void (DMeTxnObserver::*notification)(const Arguments&...), const Arguments&... arguments)
{
    Observers::ForEach([&](DMeTxnObserver& observer) { (observer.*notification)(arguments...); });
}

/// Passes over the bulletins that an earlier one has had dropped, by closing their segment.
template <class Bulletins>
void Run(const Bulletins& bulletins, void (DMeTxnBulletin::*step)())
{
    for (const auto& waiting : std::vector<std::weak_ptr<DMeTxnBulletin>>(bulletins.begin(), bulletins.end()))
    {
        if (const std::shared_ptr<DMeTxnBulletin> bulletin = waiting.lock())
            std::invoke(step, *bulletin);
    }
}

template <class History>
auto MoveLast(History& from, History& to)
{
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back();
}

} // namespace

DMeDatabase* DMeTxnBulletin::GetDatabase() const
{
    return m_segment ? m_segment->Database() : nullptr;
}

DMeTxnObserver::DMeTxnObserver()
{
    Observers::Add(this);
}

DMeTxnObserver::~DMeTxnObserver()
{
    Observers::Remove(this);
}

DMeTransactionManager& DMeTransactionManager::Get()
{
    static const Immortal<DMeTransactionManager> manager;
    return *manager;
}

bool DMeTransactionManager::Begin()
{
    if (!IsIdle())
        return false;
    m_open.reset(new DMeTransaction(++m_lastId));
    return true;
}

bool DMeTransactionManager::Commit()
{
    if (!m_open)
        return false;
    const ScopedValue running(m_running, m_done.emplace_back(std::move(m_open)));
    std::exchange(m_undone, {}).clear();
    Run(m_running->m_bulletins, &DMeTxnBulletin::Commit);
    Announce(&DMeTxnObserver::OnCommitted);
    return true;
}

bool DMeTransactionManager::Abort()
{
    if (!m_open)
        return false;
    const ScopedValue running(m_running, std::move(m_open));
    Run(HNx::Reversed(m_running->m_bulletins), &DMeTxnBulletin::Abort);
    Run(m_running->m_bulletins, &DMeTxnBulletin::Settle);
    Announce(&DMeTxnObserver::OnAborted, *m_running);
    return true;
}

bool DMeTransactionManager::Undo()
{
    if (!IsIdle() || m_done.empty())
        return false;
    const ScopedValue running(m_running, MoveLast(m_done, m_undone));
    Run(HNx::Reversed(m_running->m_bulletins), &DMeTxnBulletin::Undo);
    Run(m_running->m_bulletins, &DMeTxnBulletin::Settle);
    Announce(&DMeTxnObserver::OnUndone, *m_running);
    return true;
}

bool DMeTransactionManager::Redo()
{
    if (!IsIdle() || m_undone.empty())
        return false;
    const ScopedValue running(m_running, MoveLast(m_undone, m_done));
    Run(m_running->m_bulletins, &DMeTxnBulletin::Redo);
    Run(m_running->m_bulletins, &DMeTxnBulletin::Settle);
    Announce(&DMeTxnObserver::OnRedone);
    return true;
}

void DMeTransactionManager::ClearHistory()
{
    // Taken out before they go, since the destructor of a bulletin may call the manager.
    const History dropped[] = {std::exchange(m_done, {}), std::exchange(m_undone, {})};
}

bool DMeTransactionManager::Add(std::unique_ptr<DMeTxnBulletin> bulletin)
{
    if (!bulletin->GetSegment() || !bulletin->GetSegment()->IsRecordingTransactions())
        return false;
    m_open->m_bulletins.push_back(std::move(bulletin));
    return true;
}

void DMeTransactionManager::Forget(const DMeSegment& segment)
{
    std::vector<std::shared_ptr<DMeTxnBulletin>> dropped;
    const auto isDropped = [&](const auto& bulletin) { return bulletin->GetSegment() == &segment; };
    const auto forgetIn = [&](const std::shared_ptr<DMeTransaction>& transaction) {
        if (!transaction)
            return;
        std::ranges::copy_if(transaction->m_bulletins, std::back_inserter(dropped), isDropped);
        std::erase_if(transaction->m_bulletins, isDropped);
    };
    std::ranges::for_each(m_done, forgetIn);
    std::ranges::for_each(m_undone, forgetIn);
    forgetIn(m_open);
    forgetIn(m_running);
}
