#include "platform/database/DMeTransactionManager.h"

#include "platform/database/DMeRegistry.h"
#include "platform/database/DMeSegment.h"

namespace
{

using Observers = DMeRegistry<DMeTxnObserver>;

template <class... Arguments>
void Announce(void (DMeTxnObserver::*notification)(const Arguments&...), const Arguments&... arguments)
{
    Observers::ForEach([](const DMeTxnObserver&) { return true; },
                       [&](DMeTxnObserver& observer) { (observer.*notification)(arguments...); });
}

template <class History>
DMeTransaction& MoveLast(History& from, History& to)
{
    to.push_back(std::move(from.back()));
    from.pop_back();
    return *to.back();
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
    static Immortal<DMeTransactionManager> manager;
    return *manager;
}

bool DMeTransactionManager::Begin()
{
    if (m_open)
        return false;
    m_open.reset(new DMeTransaction(++m_lastId));
    return true;
}

bool DMeTransactionManager::Commit()
{
    if (!m_open)
        return false;
    const DMeTransaction& transaction = *m_done.emplace_back(std::move(m_open));
    m_undone.clear();
    for (const auto& bulletin : transaction.m_bulletins)
        bulletin->Commit();
    Announce(&DMeTxnObserver::OnCommitted);
    return true;
}

bool DMeTransactionManager::Abort()
{
    const std::unique_ptr<DMeTransaction> transaction = std::move(m_open);
    if (!transaction)
        return false;
    std::for_each(transaction->m_bulletins.rbegin(), transaction->m_bulletins.rend(),
                  [](const auto& bulletin) { bulletin->Abort(); });
    Announce(&DMeTxnObserver::OnAborted, *transaction);
    return true;
}

bool DMeTransactionManager::Undo()
{
    if (m_open || m_done.empty())
        return false;
    const DMeTransaction& transaction = MoveLast(m_done, m_undone);
    std::for_each(transaction.m_bulletins.rbegin(), transaction.m_bulletins.rend(),
                  [](const auto& bulletin) { bulletin->Undo(); });
    Announce(&DMeTxnObserver::OnUndone, transaction);
    return true;
}

bool DMeTransactionManager::Redo()
{
    if (m_open || m_undone.empty())
        return false;
    for (const auto& bulletin : MoveLast(m_undone, m_done).m_bulletins)
        bulletin->Redo();
    Announce(&DMeTxnObserver::OnRedone);
    return true;
}

void DMeTransactionManager::ClearHistory()
{
    m_done.clear();
    m_undone.clear();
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
    const auto forgetIn = [&](const std::unique_ptr<DMeTransaction>& transaction) {
        std::erase_if(transaction->m_bulletins,
                      [&](const auto& bulletin) { return bulletin->GetSegment() == &segment; });
    };
    std::ranges::for_each(m_done, forgetIn);
    std::ranges::for_each(m_undone, forgetIn);
    if (m_open)
        forgetIn(m_open);
}
