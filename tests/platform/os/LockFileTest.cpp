/*
 * Checks that a lock file has one holder at a time, among objects, threads and processes. The
 * fixture gives each test a fresh folder and the path of a lock that does not exist yet. Child
 * processes show what another process sees and what remains after a holder is killed.
 */
#include "platform/os/LockFile.h"

#include "platform/os/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace
{

class LockFileTest : public testing::Test
{
protected:
    // Must stay above m_path, whose initializer uses it.
    const TempFolder m_folder;
    const std::wstring m_path = m_folder.Path(L"library.lck");
};

} // namespace

TEST_F(LockFileTest, ExcludesObjectsAndProcessesUntilItIsUnlocked)
{
    const auto lock = LockFile::TryLock(m_path);
    ASSERT_TRUE(lock);

    // A classic per-process lock would be lost when either of these closes the file.
    EXPECT_FALSE(LockFile::TryLock(m_path));
    EXPECT_TRUE(LockFile::IsHeld(m_path));
    EXPECT_EXIT(std::_Exit(LockFile::TryLock(m_path) ? 1 : 0), testing::ExitedWithCode(0), "");

    EXPECT_TRUE(lock->Unlock());
    EXPECT_FALSE(HNx::DoesFileExist(m_path));
    EXPECT_FALSE(lock->Unlock());
    EXPECT_TRUE(LockFile::TryLock(m_path));
}

TEST_F(LockFileTest, AKilledHolderLeavesNoLock)
{
    const auto lockAndDie = [this] {
        // If the lock is not obtained, no signal is raised and the test fails.
        if (const auto lock = LockFile::TryLock(m_path))
            std::raise(SIGKILL);
    };
    EXPECT_EXIT(lockAndDie(), testing::KilledBySignal(SIGKILL), "");

    // The file outlives its holder, so its existence alone does not mean that the lock is held.
    EXPECT_TRUE(HNx::DoesFileExist(m_path));
    EXPECT_FALSE(LockFile::IsHeld(m_path));
    EXPECT_TRUE(LockFile::TryLock(m_path));
}

TEST_F(LockFileTest, FollowsNoLinkAndMakesNoFolder)
{
    const std::wstring victim = m_folder.Path(L"victim");
    // The link dangles: an open that followed it could create the victim.
    ASSERT_EQ(symlink(HNx::NativePath(victim).c_str(), HNx::NativePath(m_path).c_str()), 0);

    EXPECT_FALSE(LockFile::TryLock(m_path));
    EXPECT_FALSE(LockFile::IsHeld(m_path));
    EXPECT_FALSE(HNx::DoesFileExist(victim));
    EXPECT_FALSE(LockFile::TryLock(m_folder.Path(L"missing/library.lck")));
}

TEST_F(LockFileTest, HasOneHolderWhileItsFileComesAndGoes)
{
    std::atomic<int> holders = 0;
    const auto contend = [&] {
        for (int round = 0; round < 200; ++round)
        {
            const auto lock = LockFile::Lock(m_path);
            ASSERT_TRUE(lock);
            EXPECT_EQ(++holders, 1);
            // Gives the other threads a chance to break in while the lock is held.
            std::this_thread::yield();
            --holders;
        }
    };
    // The threads join when the array is destroyed, before the counter and the lambda they refer
    // to.
    const std::jthread contenders[] = {std::jthread(contend), std::jthread(contend), std::jthread(contend)};
}
