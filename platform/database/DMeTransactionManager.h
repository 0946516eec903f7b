#pragma once

#include "platform/database/DMe.h"

#include <cstdint>
#include <memory>
#include <vector>

/// The record of one change in a transaction, which knows how to take the change back and to make it again. It is
/// dropped with the undo history, and when its segment closes.
class KQ_API DMeTxnBulletin
{
public:
    DMeTxnBulletin(const DMeTxnBulletin&) = delete;
    DMeTxnBulletin& operator=(const DMeTxnBulletin&) = delete;
    virtual ~DMeTxnBulletin() = default;

    DMeSegment* GetSegment() const { return m_segment; }

    /// Null for a transient segment.
    DMeDatabase* GetDatabase() const;

protected:
    explicit DMeTxnBulletin(DMeSegment* segment) : m_segment(segment) {}

    virtual void Commit() {}
    virtual void Abort() { Undo(); }
    virtual void Undo() = 0;
    virtual void Redo() = 0;

    /// Follows an abort, an undo or a redo, once every bulletin of the transaction has had its turn.
    virtual void Settle() {}

private:
    friend class DMeTransactionManager;

    DMeSegment* m_segment;
};

/// One step of the undo history.
class KQ_API DMeTransaction
{
public:
    /// Never 0, and never used twice in a process.
    uint32_t Id() const { return m_id; }

private:
    friend class DMeTransactionManager;

    explicit DMeTransaction(uint32_t id) : m_id(id) {}

    uint32_t m_id;
    std::vector<std::shared_ptr<DMeTxnBulletin>> m_bulletins;
};

/// Hears of every transaction, after its bulletins have run, for as long as it lives.
class KQ_API DMeTxnObserver
{
public:
    DMeTxnObserver(const DMeTxnObserver&) = delete;
    DMeTxnObserver& operator=(const DMeTxnObserver&) = delete;
    virtual ~DMeTxnObserver();

    virtual void OnCommitted() {}
    virtual void OnAborted(const DMeTransaction&) {}
    virtual void OnUndone(const DMeTransaction&) {}
    virtual void OnRedone() {}

protected:
    DMeTxnObserver();
};

/// The one undo history of the process. A transaction takes back only what its bulletins record: the making and
/// deleting of objects is not undone. Transactions do not nest. Bulletins and observers may close documents and clear
/// the history, but what they change is not recorded.
class KQ_API DMeTransactionManager
{
public:
    static DMeTransactionManager& Get();

    /// Each answers false, having done nothing, when it does not apply: Begin, Undo and Redo while a transaction is
    /// open, Commit and Abort while none is, Undo and Redo at the end of the history, and all of them when a bulletin
    /// or an observer calls.
    /// @{
    bool Begin();
    bool Commit();
    bool Abort();
    bool Undo();
    bool Redo();
    /// @}

    /// Drops what could be undone and redone.
    void ClearHistory();

    /// Null when none is open.
    const DMeTransaction* OpenTransaction() const { return m_open.get(); }

    /// The id of the transaction that Undo would take back; 0 when there is none.
    uint32_t LastTransactionId() const { return m_done.empty() ? 0 : m_done.back()->Id(); }

    /// Hands the bulletin to the open transaction.
    /// @return the bulletin; null, having destroyed it, when its segment records no transaction now.
    template <class Bulletin>
    Bulletin* Enlist(std::unique_ptr<Bulletin> bulletin)
    {
        Bulletin* enlisted = bulletin.get();
        return Add(std::move(bulletin)) ? enlisted : nullptr;
    }

    /// Drops the bulletins of a segment that is closing.
    void Forget(const DMeSegment& segment);

private:
    using History = std::vector<std::shared_ptr<DMeTransaction>>;

    bool IsIdle() const { return !m_open && !m_running; }
    bool Add(std::unique_ptr<DMeTxnBulletin> bulletin);

    std::shared_ptr<DMeTransaction> m_open;
    std::shared_ptr<DMeTransaction> m_running; ///< The one whose bulletins or observers are being called.
    History m_done;
    History m_undone;
    uint32_t m_lastId = 0;
};
