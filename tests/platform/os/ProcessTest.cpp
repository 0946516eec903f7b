#include "platform/os/Process.h"

#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <string>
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

namespace
{

constexpr size_t kGuidsEachSide = 16;
using Guids = std::array<HNxGUID, kGuidsEachSide>;

Guids DrawGuids()
{
    Guids guids;
    for (HNxGUID& guid : guids)
        guid = HNxGUID::Random();
    return guids;
}

/// In the child: draws its GUIDs and sends them to the parent.
[[noreturn]] void SendGuids(int pipeEnd)
{
    const Guids guids = DrawGuids();
    _exit(write(pipeEnd, &guids, sizeof guids) == sizeof guids ? 0 : 1);
}

pid_t SendGuidsFromChild(pid_t child, int pipeEnd)
{
    if (child == 0)
        SendGuids(pipeEnd);
    return child;
}

/// A copy of the process, as fork makes it, that runs none of the handlers of fork.
pid_t CloneWithoutSharedMemory(int pipeEnd)
{
    alignas(16) static std::array<std::byte, 64 * 1024> stack;
    return clone([](void* end) -> int { SendGuids(*static_cast<int*>(end)); }, stack.data() + stack.size(), SIGCHLD,
                 &pipeEnd);
}

struct ForkWay
{
    const char* name;
    /// Starts a child that sends its GUIDs down the pipe end; returns its id.
    pid_t (*start)(int pipeEnd);
};

} // namespace

TEST(Process, AChildMadeInAnyWayDrawsOtherGuidsThanItsParent)
{
    const ForkWay ways[] = {
        {"fork", [](int end) { return SendGuidsFromChild(fork(), end); }},
        {"_Fork", [](int end) { return SendGuidsFromChild(_Fork(), end); }},
        {"syscall(SYS_fork)", [](int end) { return SendGuidsFromChild(static_cast<pid_t>(syscall(SYS_fork)), end); }},
        {"clone without CLONE_VM", CloneWithoutSharedMemory},
    };
    for (const ForkWay& way : ways)
    {
        SCOPED_TRACE(way.name);
        const Guids before = DrawGuids();
        int pipeEnds[2] = {};
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = way.start(pipeEnds[1]);
        ASSERT_GT(child, 0);
        close(pipeEnds[1]);
        Guids childs;
        EXPECT_EQ(read(pipeEnds[0], &childs, sizeof childs), ssize_t{sizeof childs});
        close(pipeEnds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const Guids after = DrawGuids();

        std::set<HNxGUID> parents(before.begin(), before.end());
        parents.insert(after.begin(), after.end());
        for (const HNxGUID& guid : childs)
            EXPECT_FALSE(parents.contains(guid)) << HNx::MakeNarrowString(guid.ToString());
    }
}

namespace
{

/// Of the memory that the kernel empties in a child.
size_t WipedOnForkKilobytes()
{
    std::ifstream regions("/proc/self/smaps");
    size_t total = 0, size = 0;
    for (std::string line; std::getline(regions, line);)
    {
        if (line.starts_with("Size:"))
            size = std::stoul(line.substr(line.find(':') + 1));
        else if (line.starts_with("VmFlags:") && line.find(" wf") != std::string::npos)
            total += size;
    }
    return total;
}

} // namespace

TEST(Process, AThreadGivesItsRandomBlockBackWhenItEnds)
{
    static_cast<void>(HNxGUID::Random());
    const size_t before = WipedOnForkKilobytes();
    if (before == 0)
        GTEST_SKIP() << "This kernel empties no memory in a child, so no thread keeps a block.";
    for (int i = 0; i < 20; ++i)
    {
        size_t during = 0;
        std::thread([&] {
            static_cast<void>(HNxGUID::Random());
            during = WipedOnForkKilobytes();
        }).join();
        EXPECT_GT(during, before);
    }
    EXPECT_EQ(WipedOnForkKilobytes(), before);
}
