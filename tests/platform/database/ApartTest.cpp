#include "platform/database/DMe.h"
#include "platform/database/DMeDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

/// Counts its destruction, or throws in its constructor.
struct Part
{
    explicit Part(int& destroyed, bool throws = false) : destroyed(destroyed)
    {
        if (throws)
            throw std::runtime_error("not made");
    }
    ~Part() { ++destroyed; }

    int& destroyed;
};

} // namespace

TEST(ApartTest, WhatIsMadeLiesInTheSegmentOrOnTheHeapAndIsDestroyedOnce)
{
    DMeDatabase database;
    for (DMeSegment* segment : {database.PrimarySegment(), static_cast<DMeSegment*>(nullptr)})
    {
        int destroyed = 0;
        Part* part = DMe::Make<Part>(segment, destroyed);
        uint8_t* bytes = DMe::MakeArray<uint8_t>(segment, 100);
        EXPECT_EQ(DMe::SegmentOf(part), segment);
        EXPECT_EQ(DMe::SegmentOf(bytes + 99), segment);
        DMe::Destroy(part);
        DMe::Destroy(bytes);
        DMe::Destroy(static_cast<Part*>(nullptr));
        EXPECT_EQ(destroyed, 1);
    }
}

TEST(ApartTest, AConstructorThatThrowsLeavesNothingMade)
{
    // The leak checker of the sanitized build sees storage that is left on the heap.
    int destroyed = 0;
    EXPECT_THROW(DMe::Make<Part>(nullptr, destroyed, true), std::runtime_error);
    EXPECT_EQ(destroyed, 0);
}
