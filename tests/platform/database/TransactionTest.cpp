/*
 * Changes fields inside transactions and checks what abort, undo and redo leave behind. The
 * fixture works on the one process-wide manager and on a database of its own, while observers and
 * transacted data append to a log so that the order of calls can be compared. Changes follow Begin
 * and end in Commit or Abort; Undo and Redo then work on committed transactions.
 */
#include "host/model/SampleObject.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeJournal.h"

#include <gtest/gtest.h>

namespace
{

struct Recorder : DMeTxnObserver
{
    void OnCommitted() override { log += "committed "; }
    void OnAborted(const DMeTransaction&) override { log += "aborted "; }
    void OnUndone(const DMeTransaction&) override { log += "undone "; }
    void OnRedone() override { log += "redone "; }

    std::string log;
};

struct Cache : DMeTransactedData
{
    explicit Cache(const SampleObject& source) : source(source) {}

    void Discard() override { log += L"discard "; }
    void Recreate() override { log += source.Name() + L' '; }

    const SampleObject& source;
    std::wstring log;
};

/// The manager serves the whole process: a test leaves it with no transaction open and no history.
class Transactions : public testing::Test
{
protected:
    ~Transactions() override
    {
        // Abort comes first, since a test may end with a transaction open. Both calls run before
        // the members go, so the database closes with no history left.
        m_manager.Abort();
        m_manager.ClearHistory();
    }

    DMeTransactionManager& m_manager = DMeTransactionManager::Get();
    std::unique_ptr<DMeDatabase> m_database = std::make_unique<DMeDatabase>();
    SampleObject* m_object = new (m_database->PrimarySegment()) SampleObject(L"a");
};

} // namespace

TEST_F(Transactions, FieldsFollowAbortUndoAndRedo)
{
    const Recorder recorder;
    ASSERT_TRUE(m_manager.Begin());
    EXPECT_FALSE(m_manager.Begin());
    m_object->Rename(L"b");
    m_object->Rename(L"c");
    EXPECT_FALSE(m_manager.Undo());
    ASSERT_TRUE(m_manager.Commit());

    m_manager.Begin();
    m_object->Rename(L"d");
    m_manager.Abort();
    EXPECT_EQ(m_object->Name(), L"c");

    ASSERT_TRUE(m_manager.Undo());
    // Both renames belong to one transaction, so one undo goes from c past b to a.
    EXPECT_EQ(m_object->Name(), L"a");
    EXPECT_FALSE(m_manager.Undo());
    ASSERT_TRUE(m_manager.Redo());
    EXPECT_EQ(m_object->Name(), L"c");
    EXPECT_EQ(recorder.log, "committed aborted undone redone ");

    // Undoing makes a redo available; an empty transaction committed after it is enough to discard
    // that.
    m_manager.Undo();
    m_manager.Begin();
    m_manager.Commit();
    EXPECT_FALSE(m_manager.Redo());
}

TEST_F(Transactions, OnlyTransactingSegmentsRecord)
{
    auto* unrecorded = new (DMe::TransientSegment()) SampleObject(L"a");
    auto* recorded = new (DMe::CreateTransactingTransientSegment()) SampleObject(L"a");
    EXPECT_FALSE(m_database->PrimarySegment()->IsRecordingTransactions());
    m_manager.Begin();
    unrecorded->Rename(L"b");
    recorded->Rename(L"b");
    m_manager.Abort();
    EXPECT_EQ(unrecorded->Name(), L"b");
    EXPECT_EQ(recorded->Name(), L"a");
}

TEST_F(Transactions, HistoryOutlivesDeletedObjectsAndClosedDatabases)
{
    const auto held = std::make_shared<int>();
    m_manager.Begin();
    m_object->Rename(L"b");
    DMeJournal::Record(m_database->PrimarySegment(), [held] { ++*held; });
    m_manager.Commit();

    delete m_object;
    EXPECT_TRUE(m_manager.Undo());
    m_database.reset();
    // Undo ran the closure once, so *held is 1. Closing the database releases the record's copy of
    // the pointer, and Redo then succeeds without running it.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(m_manager.Redo());
    EXPECT_EQ(*held, 1);
}

TEST_F(Transactions, ABulletinMayCloseADatabaseAndClearTheHistoryButStartsNothing)
{
    const Recorder recorder;
    bool touchedAClosedDatabase = false;
    m_manager.Begin();
    DMeJournal::Record(m_database->PrimarySegment(), [&] { touchedAClosedDatabase = true; });
    // Undo runs the later record first, so the history is cleared and the database closed before
    // the earlier record's turn, which must then be skipped.
    DMeJournal::Record(m_database->PrimarySegment(), [&] {
        m_manager.ClearHistory();
        m_database.reset();
        EXPECT_FALSE(m_manager.Begin());
    });
    m_manager.Commit();

    EXPECT_TRUE(m_manager.Undo());
    EXPECT_FALSE(touchedAClosedDatabase);
    EXPECT_EQ(recorder.log, "committed undone ");
    EXPECT_FALSE(m_manager.Redo());
    EXPECT_TRUE(m_manager.Begin());
}

TEST_F(Transactions, TransactedReferencesGoEmptyAndTransactedDataIsMadeFromTheFinalFields)
{
    DMeFatTransactedRef<SampleObject> ref;
    auto* cache = new (m_database->PrimarySegment()) Cache(*m_object);
    m_manager.Begin();
    ref.Set(m_object);
    m_object->Rename(L"b");
    cache->MarkChanged();
    cache->MarkChanged();
    m_object->Rename(L"c");
    m_manager.Commit();
    EXPECT_EQ(cache->log, L"");

    m_manager.Undo();
    EXPECT_EQ(ref.GetTarget(), nullptr);
    m_manager.Redo();
    EXPECT_EQ(ref.GetTarget(), m_object);
    // Undo recreates the data when the name is back at a, redo when it is at c: one discard and
    // one recreate each, though MarkChanged was called twice and before the last rename.
    EXPECT_EQ(cache->log, L"discard a discard c ");
}
