#pragma once

// The ways in which fields and derived data take part in transactions.

#include "platform/database/DMeIDed.h"
#include "platform/database/DMeSegment.h"
#include "platform/database/DMeTransactionManager.h"

#include <utility>

namespace DMeJournal
{

/// Records an exchange that takes a change back and, run again, makes it again. Nothing is recorded unless the segment
/// records transactions now.
template <class Exchange>
void Record(DMeSegment* segment, Exchange exchange)
{
    class Entry final : public DMeTxnBulletin
    {
    public:
        Entry(DMeSegment* segment, Exchange exchange) : DMeTxnBulletin(segment), m_exchange(std::move(exchange)) {}

    private:
        void Undo() override { m_exchange(); }
        void Redo() override { m_exchange(); }

        Exchange m_exchange;
    };
    DMeTransactionManager::Get().Enlist(std::make_unique<Entry>(segment, std::move(exchange)));
}

/// Call it before changing the field: an abort or an undo swaps its present value back in, and a redo out again. Once
/// the owner is destroyed the record does nothing.
template <std::derived_from<DMeIDed> Owner, class Field>
void RecordField(Owner& owner, Field Owner::*field)
{
    DMeSegment* segment = owner.GetSegment();
    if (!segment || !segment->IsRecordingTransactions())
        return;
    Record(segment, [ref = DMeRef<Owner>(&owner), field, other = owner.*field]() mutable {
        using std::swap;
        if (Owner* target = ref.GetTarget())
            swap(target->*field, other);
    });
}

} // namespace DMeJournal

/// A reference whose setting belongs to the open transaction, wherever the reference itself lies.
template <class T>
class DMeFatTransactedRef
{
public:
    DMeFatTransactedRef() = default;
    DMeFatTransactedRef(const DMeFatTransactedRef&) = delete;
    DMeFatTransactedRef& operator=(const DMeFatTransactedRef&) = delete;

    T* GetTarget() const { return m_ref->GetTarget(); }

    void Set(const DMeRef<T>& ref)
    {
        DMeSegment* segment = DMe::SegmentOf(ref.HasTarget() ? ref.GetTarget() : GetTarget());
        DMeJournal::Record(segment, [held = std::weak_ptr(m_ref), other = std::exchange(*m_ref, ref)]() mutable {
            if (const auto current = held.lock())
                std::swap(*current, other);
        });
    }

private:
    std::shared_ptr<DMeRef<T>> m_ref = std::make_shared<DMeRef<T>>();
};

/// Data that is derived from the database and never stored. When a transaction in which it was marked changed is
/// aborted, undone or redone, it is discarded and made afresh, after the fields have been put right.
class KQ_API DMeTransactedData : public DMeIDed
{
public:
    void MarkChanged();

protected:
    DMeTransactedData() { MarkTransient(true); }

    virtual void Discard() = 0;
    virtual void Recreate() = 0;

private:
    uint32_t m_lastMarkedIn = 0;
};
