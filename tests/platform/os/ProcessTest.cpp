#include "platform/os/Process.h"

#include "platform/util/HNxGUID.h"

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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

/// A child that clone makes with these flags, which runs none of the handlers of fork.
template <int kFlags>
pid_t CloneChild(int pipeEnd)
{
    alignas(16) static std::array<std::byte, 64 * 1024> stack;
    return clone([](void* end) -> int { SendGuids(*static_cast<int*>(end)); }, stack.data() + stack.size(),
                 kFlags | SIGCHLD, &pipeEnd);
}

/// Starts a child that sends its GUIDs down the pipe end; returns its id.
using StartChild = pid_t (*)(int pipeEnd);

/// Of the GUIDs that the child drew, how many the parent drew before or after it; -1 when the child failed.
int GuidsOfTheParentInAChild(StartChild start)
{
    const Guids before = DrawGuids();
    int pipeEnds[2] = {};
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = start(pipeEnds[1]);
    close(pipeEnds[1]);
    Guids childs;
    const bool isSent = child > 0 && read(pipeEnds[0], &childs, sizeof childs) == ssize_t{sizeof childs};
    close(pipeEnds[0]);
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !isSent)
        return -1;
    const Guids after = DrawGuids();

    std::set<HNxGUID> parents(before.begin(), before.end());
    parents.insert(after.begin(), after.end());
    return static_cast<int>(std::ranges::count_if(childs, [&](const HNxGUID& guid) { return parents.contains(guid); }));
}

} // namespace

TEST(Process, AChildMadeInAnyWayDrawsOtherGuidsThanItsParent)
{
    const struct
    {
        const char* name;
        StartChild start;
    } ways[] = {
        {"fork", [](int end) { return SendGuidsFromChild(fork(), end); }},
        {"_Fork", [](int end) { return SendGuidsFromChild(_Fork(), end); }},
#ifdef SYS_fork // Newer architectures have no such call; their fork is the clone below.
        {"syscall(SYS_fork)", [](int end) { return SendGuidsFromChild(static_cast<pid_t>(syscall(SYS_fork)), end); }},
#endif
        {"clone without CLONE_VM", CloneChild<0>},
        // As vfork and posix_spawn make it: the child draws from the parent's own block, while the parent waits.
        {"clone with CLONE_VM and CLONE_VFORK", CloneChild<CLONE_VM | CLONE_VFORK>},
    };
    for (const auto& way : ways)
        EXPECT_EQ(GuidsOfTheParentInAChild(way.start), 0) << way.name;
}

namespace
{

/// Makes madvise refuse to have memory emptied in a child, as a kernel that cannot do it does.
bool RefuseWipeOnFork()
{
    constexpr uint32_t kAdviceLowWord = offsetof(seccomp_data, args) + 2 * sizeof(uint64_t) +
                                        (std::endian::native == std::endian::big ? sizeof(uint32_t) : 0);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_madvise, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kAdviceLowWord),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, MADV_WIPEONFORK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace

TEST(Process, WhereTheKernelCannotEmptyABlockInAChildTheChildStillDrawsOtherGuids)
{
    // In a process of its own, since the refusal cannot be taken back; a new thread has no block yet.
    constexpr int kCannotRefuse = 2;
    const pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0)
    {
        if (!RefuseWipeOnFork())
            _exit(kCannotRefuse);
        int shared = -1;
        std::thread([&] { shared = GuidsOfTheParentInAChild(CloneChild<0>); }).join();
        _exit(shared == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(tester, &status, 0), tester);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotRefuse)
        GTEST_SKIP() << "This system lets no process filter its own calls.";
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
