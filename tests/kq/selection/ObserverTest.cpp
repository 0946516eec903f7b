/*
 * Records the reports that selection sets and batches send to their observers, and checks their
 * order and number. Many tests give a listener a reaction that runs inside the report and changes
 * the set, the observers or the batch while the sender is still at work. Take returns the reports
 * since its last call as one string, so a missing, doubled or misplaced report fails the
 * comparison.
 */
#include "kq/selection/FWxSelectionBatcher.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/selection/Letters.h"

#include <gtest/gtest.h>

namespace
{

// Raises the caller's flag when it is destroyed; the flag must outlive it.
class Mortal : public Listener
{
public:
    explicit Mortal(bool& isDead) : m_isDead(isDead) {}
    ~Mortal() override { m_isDead = true; }

private:
    bool& m_isDead;
};

TEST(ObserverTest, AnObserverHearsTheContentOnceAndThenTheSetsEnd)
{
    Listener listener;
    {
        FWxSelectionSet withoutHandle(SetOf("ab"));
        withoutHandle.AddObserver(&listener);
        // The second registration changes nothing: the content is reported once and so is c.
        withoutHandle.AddObserver(&listener);
        withoutHandle.Add(New('c'));
    }
    EXPECT_EQ(listener.Take(), "+[ab] +c deleted");
}

TEST(ObserverTest, NotifyOnceReplacesTheReportsOfCompositeChangesOnly)
{
    Listener listener;
    listener.NotifyOnce(true);
    Alphabet sorter("abc");
    const Set set = SetOf("");
    set->AddObserver(&listener);
    set->Add(New('a'));
    set->ExecuteCtrlWndSelect(SetOf("ab"));
    set->SetSelections(SetOf("c"));
    EXPECT_EQ(listener.Take(), "+a composite composite");

    set->SetSelectionSorter(&sorter);
    set->SetMaxSize(1);
    set->Add(New('c'));
    // Sorted, a goes in front of c, and the limit of one drops c. That removal by pruning is still
    // reported singly.
    set->Add(New('a'));
    EXPECT_EQ(listener.Take(), "composite composite -c");
}

TEST(ObserverTest, ACallMayRemoveAndDeleteObservers)
{
    for (const bool whileDying : {false, true})
    {
        Listener last;
        auto* first = new Listener;
        auto* second = new Listener;
        Set set = SetOf("");
        for (Listener* listener : {first, second, &last})
            set->AddObserver(listener);
        // Captures the plain pointer because the handle is being cleared when the set dies, and a
        // second handle would keep the set alive.
        first->reaction = [&, observed = set.Get()] {
            for (Listener* listener : {first, second})
            {
                observed->RemoveObserver(listener);
                listener->DeleteThis();
            }
        };
        if (!whileDying)
            set->Add(New('a'));
        set = nullptr;
        EXPECT_EQ(last.Take(), whileDying ? "deleted" : "+a deleted");
    }
}

TEST(ObserverTest, ACallMayEmptyTheSetInTheMiddleOfASortedAdd)
{
    Listener listener;
    Alphabet sorter("Bab");
    const Set set = SetOf("abb");
    set->SetSelectionSorter(&sorter);
    set->AddObserver(&listener);
    // Runs at the report of the first displaced b, when the set holds B, a and the other b. The
    // add must then cope with an empty set; it still reports B at the end.
    listener.reaction = [&] { set->RemoveAll(); };
    set->Add(New('B'));
    // The set dies before the listener and reports that too, so the reaction must not run on it
    // again.
    listener.reaction = nullptr;
    EXPECT_EQ(listener.Take(), "+[abb] -b -[Bab] +B");
}

TEST(ObserverTest, CopiesAndAssignmentsKeepTheCountOfSetsRight)
{
    bool isDead = false;
    auto* observer = new Mortal(isDead);
    observer->reaction = [&] { observer->DeleteThis(); };
    Set original = SetOf("");
    original->AddObserver(observer);
    {
        const FWxSelectionSet copy(*original);
        FWxSelectionSet assigned, dropped;
        // Copies observe through the same observer. Assigning over a set that has it already must
        // not count twice, and assigning an empty set must give it up; otherwise it would die too
        // early or never.
        assigned = copy;
        assigned = *original;
        dropped = copy;
        dropped = FWxSelectionSet();
    }
    ASSERT_FALSE(isDead);
    original = nullptr;
    EXPECT_TRUE(isDead);
}

TEST(ObserverTest, BreakOnChangeStopsOnceForEachReport)
{
    int breaks = 0;
    const ScopedValue hook(HNx::Settings().debugBreak, [&] { ++breaks; });
    const Set set = SetOf("a");
    set->Add(New('b'));
    set->BreakOnChange(true);
    set->Add(New('b'));
    set->Add(New('c'));
    set->RemoveAll();
    // One break is for c and one for RemoveAll. The first b came before the switch, and the second
    // equals a listed selection and is not reported.
    EXPECT_EQ(breaks, 2);
}

TEST(BatcherTest, RegisteredObserversHearTheEndOfTheOutermostBatchOnce)
{
    Listener listener, unregistered;
    {
        const FWxSelectionBatcher outer;
        {
            const FWxSelectionBatcher inner;
            // Dies while registered and before the outermost batch ends, so its registration must
            // go with it.
            Listener destroyed;
            for (Listener* each : {&listener, &listener, &unregistered, &destroyed})
                FWxSelectionBatcher::Register(each);
        }
        FWxSelectionBatcher::Unregister(&unregistered);
        EXPECT_TRUE(FWxSelectionBatcher::Batching());
        EXPECT_EQ(listener.Take(), "");
    }
    EXPECT_FALSE(FWxSelectionBatcher::Batching());
    // A further batch that ends at once shows that registrations last for one batch only: Take
    // still finds a single end.
    FWxSelectionBatcher{};
    EXPECT_EQ(listener.Take(), "end");
    EXPECT_EQ(unregistered.Take(), "");
}

TEST(BatcherTest, ObserversMayDieRegisterAndBatchWhileABatchEnds)
{
    Listener batching, late;
    auto* dying = new Listener;
    dying->reaction = [&] { dying->DeleteThis(); };
    batching.reaction = [&] {
        {
            const FWxSelectionBatcher batcher;
            FWxSelectionBatcher::Register(&late);
            // Registers itself again during its own report, which must not give it a second report
            // in this round. The nested batch does not deliver to late by itself; the batch that
            // is ending does.
            FWxSelectionBatcher::Register(&batching);
        }
        EXPECT_EQ(late.Take(), "");
    };
    FWxSelectionBatcher::Register(dying);
    for (int round = 0; round < 2; ++round)
    {
        FWxSelectionBatcher::Register(&batching);
        FWxSelectionBatcher{};
        EXPECT_EQ(batching.Take(), "end");
        EXPECT_EQ(late.Take(), "end");
    }
}

} // namespace
