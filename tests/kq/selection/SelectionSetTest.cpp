/*
 * Exercises a selection set through letters, where upper and lower case are equal selections but
 * different objects. Start fills an observed set, a test operates on it, and Outcome returns the
 * content and the reports together, so that order, object identity and notification are checked at
 * once. Since the set keeps an index beside its list, many tests then probe each letter to see
 * that both still agree. Several tests run with and without hash keys and expect the same results.
 */
#include "kq/selection/FWxSelectionFilter.h"
#include "tests/kq/selection/Letters.h"

#include <gtest/gtest.h>

namespace
{

/// Checks that the index knows exactly what the list holds.
void ExpectIndexFollowsList(const Set& set, bool areHashed = true)
{
    // The probes are new objects, so they are found by equality and not by address. Either case in
    // the list counts as listed.
    for (char text = 'a'; text <= 'z'; ++text)
    {
        const bool isListed =
            Text(set).find_first_of({text, static_cast<char>(std::toupper(text))}) != std::string::npos;
        EXPECT_EQ(set->Contains(Selection(new Letter(text, areHashed))) != nullptr, isListed) << text;
    }
}

class SelectionSetTest : public testing::Test
{
protected:
    void Start(std::string_view letters, bool areHashed = true)
    {
        m_set = SetOf(letters, areHashed);
        m_set->AddObserver(&m_listener);
        // Discards the report of the initial content and, when a test starts again, the end of the
        // previous set.
        m_listener.Take();
    }

    /// The content, and the reports since the last call.
    std::string Outcome() { return Text(m_set) + ": " + m_listener.Take(); }

    // Declared before m_set and so destroyed after it, because the set still reports its end to
    // the listener.
    Listener m_listener;
    FWxSelectionFilter m_filter;
    Set m_set;
};

TEST_F(SelectionSetTest, OperationsGiveTheSameOrderAndReportsWithAndWithoutHashKeys)
{
    using S = FWxSelectionSet;
    // Each case starts from abc. A selection already held keeps its own object: a union with eBd
    // skips B and appends e and d. SetSelections keeps duplicates, as dda shows, while the other
    // additions drop them. Union and Subtract are silent when nothing changes, but Intersect
    // reports an empty removal.
    const struct
    {
        void (S::*operation)(const Set&);
        const char* other;
        const char* outcome;
    } cases[] = {
        {&S::Union, "eBd", "abced: +[ed]"},
        {&S::Union, "ca", "abc: "},
        {&S::ExecuteShiftWndSelect, "da", "abcd: +[d]"},
        {&S::Intersect, "dCa", "ac: -[b]"},
        {&S::Intersect, "cba", "abc: -[]"},
        {&S::Subtract, "Cdac", "b: -[ca]"},
        {&S::Subtract, "d", "abc: "},
        {&S::ExecuteCtrlWndSelect, "Bdde", "acde: +[de] -[b]"},
        {&S::SetSelections, "dda", "dda: -[abc] +[dda]"},
        {&S::SetSelections, "", ": -[abc]"},
        {&S::AddMultipleAPI, "dbde", "abcde: +[de]"},
        {&S::AddMultipleAPI, "b", "abc: "},
    };
    for (const bool areHashed : {true, false})
    {
        for (const auto& [operation, other, outcome] : cases)
        {
            Start("abc", areHashed);
            (*m_set.*operation)(SetOf(other, areHashed));
            EXPECT_EQ(Outcome(), outcome);
            ExpectIndexFollowsList(m_set, areHashed);
        }
    }
}

TEST_F(SelectionSetTest, AnEmptySetThatNobodyObservesTakesTheWholeUnionInItsOrder)
{
    for (const bool areHashed : {true, false})
    {
        const Set set = SetOf("", areHashed);
        // With no content and no observer the operand is taken over as it is, with its equal
        // letters, where an ordinary union would skip them. A lookup for A returns the first of
        // the equals.
        set->Union(SetOf("aAba", areHashed));
        EXPECT_EQ(Text(set), "aAba");
        EXPECT_EQ(Letter::Of(set->Contains(new Letter('A', areHashed))), 'a');
        ExpectIndexFollowsList(set, areHashed);
    }
}

TEST_F(SelectionSetTest, ASetMayBeItsOwnOperand)
{
    Start("abc");
    m_set->SetSelections(m_set);
    m_set->SetSelections(m_set->GetSelections());
    m_set->Union(m_set);
    m_set->AddMultipleAPI(m_set);
    EXPECT_EQ(Outcome(), "abc: ");
    // The argument comes from the list that is being changed, so the set must not rely on the list
    // to keep it alive.
    m_set->Remove(m_set->GetSelections().front());
    m_set->Subtract(m_set);
    EXPECT_EQ(Outcome(), ": -a -[bc]");
}

TEST_F(SelectionSetTest, NullSelectionsAreIgnored)
{
    Start("");
    const Selection a = New('a');
    // Null entries are dropped from the list. This overload reports nothing, unlike the one that
    // takes a set.
    m_set->SetSelections(FWxSelectionList{nullptr, a});
    m_set->Add(nullptr);
    m_set->Insert(a, nullptr, true);
    m_set->Replace(a, nullptr);
    m_set->Remove(nullptr);
    m_set->Subtract(FWxSelectionList{nullptr});
    m_set->AddMultipleAPI(nullptr);
    m_filter.Add(new Translation('a', 'b'));
    m_set->SetSelectionFilter(&m_filter);
    m_set->Add(nullptr);
    EXPECT_EQ(Outcome(), "a: ");
}

TEST_F(SelectionSetTest, InsertAndReplaceAreSilentAndFindTheirPlaceByIdentity)
{
    Start("b");
    const Selection b = m_set->GetSelections().front();
    m_set->Insert(b, New('a'), true);
    m_set->Insert(b, New('c'), false);
    // Ignored, as A equals the a that is already listed.
    m_set->Insert(b, New('A'), false);
    // An equal b is not enough as an anchor: it has to be the listed object itself, so this call
    // and the next do nothing.
    m_set->Insert(New('b'), New('x'), true);
    m_set->Replace(New('b'), New('x'));
    // Ignored, since c is already in the set; replacing b by d below works.
    m_set->Replace(b, New('c'));
    EXPECT_EQ(Outcome(), "abc: ");
    m_set->Replace(b, New('d'));
    EXPECT_EQ(Outcome(), "adc: ");
    ExpectIndexFollowsList(m_set);
}

TEST_F(SelectionSetTest, MembershipNeedsTheWordOfBothButIsEqualNeedsTheSameObjects)
{
    struct Aloof : Letter
    {
        using Letter::Letter;
        bool IsSameSelection(const Selection&) const override { return false; }
    };
    Start("ab");
    m_set->Add(new Aloof('c'));
    // Here the listed selection denies the match, in the next line the probe does. Either one is
    // enough for a miss.
    EXPECT_FALSE(m_set->Contains(New('c')));
    EXPECT_FALSE(m_set->Contains(Selection(new Aloof('a'))));
    EXPECT_TRUE(m_set->Contains(SetOf("ba")));
    EXPECT_TRUE(m_set->Contains(SetOf("")));
    EXPECT_FALSE(m_set->Contains(SetOf("ad")));

    FWxSelectionList list = m_set->GetSelections();
    EXPECT_TRUE(m_set->IsEqual(list));
    // IsEqual compares the objects in order, so the same objects reversed are not equal, nor are
    // new letters with the same text.
    list.reverse();
    EXPECT_FALSE(m_set->IsEqual(list));
    EXPECT_FALSE(m_set->IsEqual(SetOf("abc")));
    EXPECT_FALSE(m_set->IsEqual(Set()));
}

TEST_F(SelectionSetTest, RemoveTakesEveryOccurrenceOfTheSetsOwnObject)
{
    for (const bool isHashed : {true, false})
    {
        Start("");
        const Selection a = new Letter('a', isHashed);
        // The A passed to Remove matches the first a. Both entries of that object go with a single
        // report, and the listed A stays although it is equal.
        m_set->SetSelections(FWxSelectionList{a, new Letter('A', isHashed), a});
        m_set->Remove(new Letter('A', isHashed));
        EXPECT_EQ(Outcome(), "A: -a");
    }
}

TEST_F(SelectionSetTest, ASelectionWhoseKeyHasChangedLeavesNothingInTheIndex)
{
    Start("ab");
    const Selection a = m_set->GetSelections().front();
    // The index entry was made under the old key. A removal that looked only under the new one
    // would leave a stale entry, and a would still be found.
    static_cast<Letter&>(*a).key = 0;
    m_set->Remove(a);
    EXPECT_EQ(Outcome(), "b: -a");
    ExpectIndexFollowsList(m_set);
}

TEST_F(SelectionSetTest, TheOlderOfTwoEqualsIsFoundAfterChurnAndInASnapshot)
{
    Start("a");
    const Selection older = m_set->GetSelections().front();
    auto* newer = new Letter('d');
    m_set->Insert(older, newer, true);
    // Now two equals are listed, with the newer one in front, yet lookups must return the older.
    // The rounds of adding and removing fifteen letters make the index change a lot in between.
    newer->text = 'a';
    for (int round = 0; round < 20; ++round)
    {
        m_set->Union(SetOf("bcdefghijklmnop"));
        m_set->Subtract(SetOf("ponmlkjihgfedcb"));
    }
    EXPECT_EQ(Text(m_set), "aa");
    EXPECT_EQ(m_set->Contains(New('a')), older);
    EXPECT_EQ(FWxSelectionSet(m_set).Contains(New('a')), older);
}

TEST_F(SelectionSetTest, OnlyAnAddPrunesAndItDropsTheLastSelections)
{
    Start("abc");
    m_set->SetMaxSize(3);
    m_set->Add(New('d'));
    EXPECT_EQ(Outcome(), "abc: +d -d");
    // The union leaves five selections, over the limit of three. The next Add brings nothing new
    // but still prunes from the end, e before d.
    m_set->Union(SetOf("de"));
    m_set->Add(New('a'));
    EXPECT_EQ(Outcome(), "abc: +[de] -e -d");
    // Each letter is pruned as soon as it is in, so f goes before g, and the report of the added
    // group follows the removals.
    m_set->AddMultipleAPI(SetOf("fg"));
    EXPECT_EQ(Outcome(), "abc: -f -g +[fg]");
    ExpectIndexFollowsList(m_set);

    m_set->SetMaxSize(FWxSelectionSet::kSelectionSetNoLimitForce);
    m_set->Add(New('d'));
    EXPECT_EQ(Outcome(), "abcd: +d");
}

TEST_F(SelectionSetTest, TheSorterPlacesASelectionAndMayLetItDisplaceItsEqual)
{
    // The start is bdf, and order is the sorter's alphabet. An equal that sorts behind the new
    // letter is displaced: with Dbdf, D goes to the front and d leaves. An equal that sorts before
    // it or level with it wins, so B is refused with bdBf. Searching from the back must give the
    // same.
    const struct
    {
        const char* order;
        char added;
        const char* outcome;
    } cases[] = {
        {"abdf", 'a', "abdf: +a"},   {"bcdf", 'c', "bcdf: +c"},   {"bdfg", 'g', "bdfg: +g"}, {"bdf", 'd', "bdf: "},
        {"Dbdf", 'D', "Dbf: -d +D"}, {"bFdf", 'F', "bFd: -f +F"}, {"bdBf", 'B', "bdf: "},
    };
    for (const bool fromBack : {false, true})
    {
        for (const auto& [order, added, outcome] : cases)
        {
            Alphabet sorter(order);
            Start("bdf");
            m_set->SetSelectionSorter(&sorter);
            m_set->SetOptInsertion(fromBack);
            m_set->Add(New(added));
            EXPECT_EQ(Outcome(), outcome) << order << fromBack;
            ExpectIndexFollowsList(m_set);
        }
    }
}

TEST_F(SelectionSetTest, AnObjectThatIsAddedAgainMovesToItsSortedPlace)
{
    Alphabet sorter("Cab");
    Start("abC");
    m_set->SetSelectionSorter(&sorter);
    // Setting the sorter did not reorder the set, so C is still last here. Adding the same object
    // takes it out and puts it in front.
    m_set->Add(m_set->GetSelections().back());
    EXPECT_EQ(Outcome(), "Cab: -C +C");
}

TEST_F(SelectionSetTest, AddMultipleReportsTheAddedGroupBeforeTheDisplacedOne)
{
    Alphabet sorter("Babc");
    Start("ab");
    m_set->SetSelectionSorter(&sorter);
    EXPECT_TRUE(sorter.isCaching);
    // In the order B, a, b, c the new c goes last and B goes first in place of b. A single Add
    // reports the removal first; here the added group comes first.
    m_set->AddMultipleAPI(SetOf("cB"));
    EXPECT_EQ(Outcome(), "Bac: +[cB] -[b]");
    m_set->SetSelectionSorter(nullptr);
    EXPECT_FALSE(sorter.isCaching);
}

TEST_F(SelectionSetTest, AddTranslatesWithoutQualifyingAndOptimisedInsertionStopsBehindTheFront)
{
    m_filter.Add(new Translation('x', 'a'));
    m_filter.Add(new Translation('x', 'b'));
    m_filter.Add(new Translation('x', 'c'));
    for (const bool fromBack : {false, true})
    {
        Start("");
        m_set->SetSelectionFilter(&m_filter);
        m_set->SetOptInsertion(fromBack);
        m_set->Add(New('x'));
        m_set->Add(New('y'));
        // All three translations of x go in normally, but optimised insertion leaves out c. No
        // translation applies to y, and Add still takes it as it is.
        EXPECT_EQ(Outcome(), fromBack ? "aby: +a +b +y" : "abcy: +a +b +c +y");
    }
}

TEST_F(SelectionSetTest, PopulateAndAnySelectedAskTheFilterToQualify)
{
    m_filter.Add(new FWxEntityFilterItem(New('*'), true));
    Start("a");
    // Of o, b, a, e, o the filter rejects b, a is present already, and the second o repeats the
    // first.
    m_set->Populate(SetOf("obaeo"), &m_filter);
    EXPECT_EQ(Outcome(), "aoe: +[oe]");
    EXPECT_TRUE(SetOf("be")->AnySelected(&m_filter));
    EXPECT_FALSE(SetOf("bc")->AnySelected(&m_filter));
    EXPECT_TRUE(SetOf("b")->AnySelected(nullptr));
    EXPECT_FALSE(SetOf("")->AnySelected(nullptr));
}

TEST_F(SelectionSetTest, TranslatingReportsNoRemovalsAndNeverEmptiesTheSet)
{
    m_filter.Add(new Translation('a', 'x'));
    m_filter.Add(new Translation('b', '\0'));
    m_filter.Add(new Translation('c', 'y', false));
    Start("abcd");
    // a becomes x, b becomes nothing, c stays behind its translation y, and d passes unchanged.
    // Observers hear the new content without any removal.
    m_set->TranslateSelections(&m_filter);
    EXPECT_EQ(Outcome(), "xycd: +[xycd]");
    ExpectIndexFollowsList(m_set);

    Start("b");
    // The only selection would translate to nothing, so the set stays as it was.
    m_set->TranslateSelections(&m_filter);
    EXPECT_EQ(Outcome(), "b: ");
}

TEST_F(SelectionSetTest, ASnapshotTakesTheLookAndACopyTakesEverything)
{
    Alphabet sorter("abc");
    Start("b");
    m_set->SetColor({1, 0, 0, 1});
    m_set->SetBasePriority(4);
    m_set->SetAlwaysVisible(true);
    m_set->SetColorOverrideEnabled(false);
    m_set->SetSelectionSorter(&sorter);
    m_set->SetMaxSize(1);

    // Constructed from a handle: it shares the selections and takes colour, priority and
    // visibility, but has colour override switched on. Without sorter, limit or observer, its a
    // lands behind b, unpruned and unreported.
    const Set snapshot = new FWxSelectionSet(m_set);
    EXPECT_TRUE(snapshot->IsEqual(m_set));
    EXPECT_EQ(snapshot->GetColor(), m_set->GetColor());
    EXPECT_EQ(snapshot->GetBasePriority(), 4);
    EXPECT_TRUE(snapshot->GetAlwaysVisible() && snapshot->IsColorOverrideEnabled());
    snapshot->Add(New('a'));
    EXPECT_EQ(Text(snapshot), "ba");

    // Constructed from the set itself: it brings sorter, limit and observer along, so a sorts
    // first, b is pruned and m_listener hears both. The original keeps its b.
    const Set copy = new FWxSelectionSet(*m_set);
    copy->Add(New('a'));
    EXPECT_EQ(Text(copy), "a");
    EXPECT_EQ(Outcome(), "b: +a -b");
    ExpectIndexFollowsList(copy);
    ExpectIndexFollowsList(m_set);
}

} // namespace
