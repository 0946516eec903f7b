/*
 * Tests which letters a selection filter lets through, and how its type and entity items combine.
 * Each test builds a filter from items and asks it directly, or pours the letters "abcde" through
 * it into an empty set. Type items widen the choice among themselves, while entity items,
 * including and excluding ones, each narrow it.
 */
#include "kq/selection/FWxSelectionFilter.h"
#include "tests/kq/selection/Letters.h"

#include <gtest/gtest.h>

namespace
{

constexpr HNxHierPath* kAnyPath = nullptr;

/// The subtypes are the letters from "a" on.
class LetterItem : public FWxTypeFilterItem
{
public:
    using FWxTypeFilterItem::CanSelectAll;
    using FWxTypeFilterItem::FWxTypeFilterItem;

    // The distance from "a" is the subtype and thereby the bit in the mask: "a" is bit 0 and "e"
    // is bit 4.
    bool Qualify(const Selection& candidate) const override { return IsSubtypeActive(Letter::Of(candidate) - 'a'); }
    std::wstring GetName() const override { return L"Letters"; }
    std::wstring GetSubtypeName(int subtype) const override { return {static_cast<wchar_t>('a' + subtype)}; }
    int GetSubtypeCount() const override { return count; }

    // Left open to change so that a test can try counts that match no real list, negative ones
    // included.
    int count = 3;
};

std::string Accepted(const FWxSelectionFilter& filter)
{
    const Set accepted = SetOf("");
    accepted->Populate(SetOf("abcde"), &filter);
    return Text(accepted);
}

TEST(FilterTest, TypeItemsAreAlternativesAndEntityItemsMustAllAgree)
{
    FWxSelectionFilter filter;
    EXPECT_EQ(Accepted(filter), "abcde");
    filter.Add(new FWxEntityFilterItem(New('b'), false));
    EXPECT_EQ(Accepted(filter), "acde");
    filter.Add(new LetterItem(0b00011, true));
    // The masks stand for "ab" and "ce". Together they allow "abce", from which the excluding item
    // takes the "b".
    filter.Add(new LetterItem(0b10100, true));
    EXPECT_EQ(Accepted(filter), "ace");
    filter.Add(new FWxEntityFilterItem(New('*'), true));
    EXPECT_EQ(Accepted(filter), "ae");
    filter.Add(new FWxEntityFilterItem(New('e'), true));
    EXPECT_EQ(Accepted(filter), "e");

    EXPECT_TRUE(filter.GetTypeFilterItem(1)->IsCandidate(4));
    EXPECT_TRUE(filter.GetEntityFilterItem(1)->Qualify(New('e')));
    EXPECT_TRUE(filter.GetNotEntityFilterItem(0)->Qualify(New('b')));
    filter.ClearTypeFilters();
    EXPECT_EQ(std::tuple(filter.GetTypeCount(), filter.GetEntityCount(), filter.GetNotEntityCount()),
              std::tuple(0u, 2u, 1u));
    filter.Clear();
    EXPECT_TRUE(filter.IsEmpty());
}

TEST(FilterTest, AnItemOfAnotherClassIsIgnored)
{
    struct Stranger : FWxFilterItem
    {
        bool Qualify(const Selection&) const override { return false; }
    };
    FWxSelectionFilter filter;
    // This item would reject everything, so the filter stays empty only if it never takes the item
    // in.
    filter.Add(new Stranger);
    filter.Add(nullptr);
    EXPECT_TRUE(filter.IsEmpty());
}

TEST(FilterTest, AClassPreQualifiesThroughAnActiveItemThatListsIt)
{
    FWxSelectionFilter filter;
    EXPECT_TRUE(filter.PreQualify(typeid(Letter)));
    EXPECT_FALSE(filter.PreQualify(typeid(nullptr)));

    filter.Add(new LetterItem);
    filter.Add(new LetterItem(typeid(int), typeid(char), typeid(Letter), 0, false));
    // The second item lists the class but is inactive, so listing alone is not enough.
    EXPECT_FALSE(filter.PreQualify(typeid(Letter)));
    filter.GetTypeFilterItem(1)->Activate(true);
    EXPECT_TRUE(filter.PreQualify(typeid(int)) && filter.PreQualify(typeid(char)) && filter.PreQualify(typeid(Letter)));
    EXPECT_FALSE(filter.PreQualify(typeid(FWxSelection)));
}

TEST(FilterTest, OnlyAHostsOwnItemCanFailAPathOrAddPartialSelections)
{
    struct Fence : FWxEntityFilterItem
    {
        using FWxEntityFilterItem::FWxEntityFilterItem;
        // Gives the failing answer for either kind of item: false when it includes, true when it
        // excludes, since the filter reads an excluding item the other way round.
        bool PreQualify(HNxHierPath*) const override { return !IsSelectable(); }
        void GetSelectionsNotTotallyInFenceWindow(Set set) const override { set->Add(New('f')); }
    };
    for (const bool include : {true, false})
    {
        FWxSelectionFilter filter;
        filter.Add(new FWxEntityFilterItem(New('a'), include));
        EXPECT_TRUE(filter.PreQualify(kAnyPath));
        filter.Add(new Fence(New('a'), include));
        EXPECT_FALSE(filter.PreQualify(kAnyPath));

        const Set partial = SetOf("");
        filter.GetPartialSelections(partial);
        EXPECT_EQ(Text(partial), include ? "f" : "");
    }
}

TEST(FilterTest, SubtypesAreThirtyTwoBits)
{
    LetterItem item(0b101, true);
    // Subtypes wrap at 32, so 33 sets bit 1. Activation leaves the candidates as constructed: bit
    // 1 is active without being one, and bit 2 (also asked for as 34) stays one after it is
    // switched off.
    item.ActivateSubtype(33, true);
    item.ActivateSubtypes(0b100, false);
    EXPECT_TRUE(item.IsSubtypeActive(1) && !item.IsCandidate(1));
    EXPECT_TRUE(item.IsCandidate(34) && !item.IsSubtypeActive(2));

    // The mask must match the count exactly: three subtypes need 7, and the extra bit in 15 fails.
    // A negative count needs no bits, and from 32 on every bit is needed.
    const std::tuple<int, uint32_t, bool> cases[] = {{3, 7, true},           {3, 3, false},          {3, 15, false},
                                                     {-1, 0, true},          {32, 0xFFFFFFFF, true}, {32, 0, false},
                                                     {100, 0xFFFFFFFF, true}};
    for (const auto& [count, mask, isAll] : cases)
    {
        LetterItem counted(mask, true);
        counted.count = count;
        EXPECT_EQ(counted.CanSelectAll(), isAll) << count << ' ' << mask;
    }
}

} // namespace
