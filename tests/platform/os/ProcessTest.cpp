#include "platform/os/Process.h"

#include "platform/util/HNxGUID.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <set>
#include <thread>
#include <vector>

TEST(Process, RandomBytesNeverRepeatAcrossBlocksSizesAndThreads)
{
    // Enough GUIDs to use up several blocks, between requests of other sizes.
    const auto draw = [](std::vector<HNxGUID>& guids) {
        std::array<uint8_t, 5> small{};
        for (int i = 0; i < 1000; ++i)
        {
            guids.push_back(HNxGUID::Random());
            HNx::FillRandom(small);
        }
    };
    std::vector<HNxGUID> mine, others;
    std::thread other(draw, std::ref(others));
    draw(mine);
    other.join();
    std::set<HNxGUID> guids(mine.begin(), mine.end());
    guids.insert(others.begin(), others.end());
    EXPECT_EQ(guids.size(), 2000u);

    std::array<uint8_t, 10'000> first{}, second{};
    HNx::FillRandom(first);
    HNx::FillRandom(second);
    EXPECT_NE(first, second);
    EXPECT_LT(std::ranges::count(first, 0), 200);
}

TEST(Process, AForkedChildDrawsOtherBytesThanItsParent)
{
    static_cast<void>(HNxGUID::Random());
    int pipeEnds[2] = {};
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const HNxGUID guid = HNxGUID::Random();
        _exit(write(pipeEnds[1], &guid, sizeof guid) == sizeof guid ? 0 : 1);
    }
    const HNxGUID parents = HNxGUID::Random();
    HNxGUID childs;
    EXPECT_EQ(read(pipeEnds[0], &childs, sizeof childs), ssize_t{sizeof childs});
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    EXPECT_NE(childs, parents);
}
