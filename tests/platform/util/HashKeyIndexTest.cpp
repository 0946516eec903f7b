/*
 * Compares HashKeyIndex with a plain map of vectors through a long random run of additions and
 * removals, then checks single rules with small numbers. The index has to keep a key's values in
 * the order they were added, whatever happens to its table in between. Contents and Oldest turn
 * its state into something that can be compared.
 */
#include "platform/util/HashKeyIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace
{

/// What the index should hold: each key's values, oldest first.
using Model = std::map<uint32_t, std::vector<int>>;

// ForEach may visit the keys in any order, as the map sorts them, but each key's values must
// arrive oldest first.
Model Contents(const HashKeyIndex<int>& index)
{
    Model contents;
    index.ForEach([&](uint32_t key, int value) { contents[key].push_back(value); });
    return contents;
}

// The test accepts the first value offered, which makes the answer the oldest one, or null when
// the key has none.
const int* Oldest(const HashKeyIndex<int>& index, uint32_t key)
{
    return index.Find(key, [](int) { return true; });
}

// Few keys, each of them with many values, in a table that grows, and is rebuilt again and again after removals.
TEST(HashKeyIndexTest, EachKeyKeepsTheOrderOfItsValuesThroughRemovalsGrowthAndShrinking)
{
    const uint32_t keys[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x80000000, UINT32_MAX};
    // A fixed seed makes a failing step repeat in the next run.
    std::mt19937 random(7);
    HashKeyIndex<int> index;
    Model model;
    std::vector<std::pair<uint32_t, int>> present;
    // Counts up and never repeats, so a value alone identifies one entry.
    int next = 0;
    for (int step = 0; step < 20'000; ++step)
    {
        // The size swings between none and a few hundred, which crosses every size of table on the way.
        const bool grows = (step / 2'000) % 2 == 0;
        // Seven additions in ten steps while growing, three while shrinking. The check for an
        // empty list also prevents a remainder by zero in the other branch.
        if (present.empty() || random() % 10 < (grows ? 7u : 3u))
        {
            const uint32_t key = keys[random() % std::size(keys)];
            index.Add(key, next);
            model[key].push_back(next);
            present.emplace_back(key, next++);
        }
        else
        {
            const size_t which = random() % present.size();
            // No structured binding: clang does not let the lambda below capture one.
            const uint32_t key = present[which].first;
            const int value = present[which].second;
            present.erase(present.begin() + static_cast<ptrdiff_t>(which));
            std::erase(model[key], value);
            // Contents has no entry for a key without values, so the model must not keep one
            // either.
            if (model[key].empty())
                model.erase(key);
            switch (random() % 3)
            {
            case 0:
                index.Remove(key, value);
                break;
            case 1:
                // Names a key that is certainly not the value's own; Remove has to find the value
                // all the same.
                index.Remove(key == 1 ? 2 : 1, value);
                break;
            default:
                EXPECT_EQ(index.Take(key, [&](int each) { return each == value; }), value);
            }
        }
        ASSERT_EQ(Contents(index), model) << "step " << step;
        for (const uint32_t key : keys)
        {
            const int* oldest = Oldest(index, key);
            // Values start at 0, which leaves -1 free to mean that there is none.
            ASSERT_EQ(oldest ? *oldest : -1, model.contains(key) ? model[key].front() : -1) << "step " << step;
        }
    }
}

TEST(HashKeyIndexTest, FindAndTakeGiveTheOldestValueThatPassesTheTest)
{
    HashKeyIndex<int> index;
    index.MakeRoomFor(1'000);
    // Key 3 receives 2, 9, 16 and so on up to 996, which makes 143 values.
    for (int value = 0; value < 1'000; ++value)
        index.Add(1 + value % 7, value);
    const auto isEven = [](int value) { return value % 2 == 0; };
    EXPECT_EQ(*index.Find(3, isEven), 2);
    EXPECT_EQ(index.Take(3, isEven), 2);
    EXPECT_EQ(*index.Find(3, isEven), 16);
    // Taking 2 from the front leaves the odd 9 as the oldest, although the next even value is 16.
    EXPECT_EQ(*Oldest(index, 3), 9);
    EXPECT_EQ(index.Find(8, isEven), nullptr);
    EXPECT_EQ(index.Take(3, [](int value) { return value > 1'000; }), std::nullopt);
    EXPECT_EQ(Contents(index)[3].size(), 142u);
}

TEST(HashKeyIndexTest, AValueUnderAnotherKeyIsRemovedAndAnAbsentOneChangesNothing)
{
    HashKeyIndex<int> index;
    index.Remove(1, 5);
    for (int value = 0; value < 100; ++value)
        index.Add(static_cast<uint32_t>(value + 1), value);
    // Value 50 lies under key 51 and is removed from there, while key 1 keeps its 0. The next call
    // names a value that is nowhere, so 99 of the 100 keys remain.
    index.Remove(1, 50);
    index.Remove(51, 1'000);
    EXPECT_EQ(Oldest(index, 51), nullptr);
    EXPECT_EQ(*Oldest(index, 1), 0);
    EXPECT_EQ(Contents(index).size(), 99u);

    // Emptied and used again, after many removals.
    for (int value = 0; value < 100; ++value)
        index.Remove(static_cast<uint32_t>(value + 1), value);
    EXPECT_TRUE(Contents(index).empty());
    index.Add(7, 1);
    EXPECT_EQ(Contents(index), (Model{{7, {1}}}));
}

} // namespace
