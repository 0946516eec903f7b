#include "kq/styles/KQxLockStylesLibraryUtil.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/Folders.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>

namespace
{

using Lock = KQxLockStylesLibraryUtil;

/// Another process, which holds the lock of the styles folder from the end of the constructor on.
class OtherHolder
{
public:
    OtherHolder()
    {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        m_process = fork();
        m_line = ends[m_process == 0];
        close(ends[m_process != 0]);
        if (m_process == 0)
            HoldUntilHungUp();

        bool isLocked = false;
        EXPECT_TRUE(read(m_line, &isLocked, 1) == 1 && isLocked);
    }

    void Release()
    {
        close(m_line);
        waitpid(m_process, nullptr, 0);
    }

    void Kill()
    {
        kill(m_process, SIGKILL);
        waitpid(m_process, nullptr, 0);
        close(m_line);
    }

private:
    [[noreturn]] void HoldUntilHungUp() const
    {
        Lock lock;
        bool isLocked = lock.LockStylesLibrary(false);
        const bool wasHungUp = write(m_line, &isLocked, 1) == 1 && read(m_line, &isLocked, 1) == 0;
        std::_Exit(wasHungUp && lock.UnLockStylesLibrary() ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    pid_t m_process;
    int m_line;
};

class LibraryLockTest : public HostTest
{
protected:
    /// @param answer is given the number of the question, from 1.
    void AnswerWith(std::function<int(int)> answer)
    {
        HNx::Settings().messageBox = [this, answer](std::wstring_view text, std::wstring_view caption, uint32_t style) {
            EXPECT_NE(text.find(m_stylesFolder), text.npos);
            EXPECT_EQ(caption, L"Style Library Locked");
            EXPECT_EQ(style, 69u);
            return answer(++m_questions);
        };
    }

    const std::wstring m_stylesFolder = HNx::GetStylesFolder();
    const std::wstring m_lockFile = m_stylesFolder + L"StylesLibraryLockFile.lck";
    int m_questions = 0;
};

TEST_F(LibraryLockTest, TheFileStandsForAsLongAsTheLockIsHeld)
{
    const std::wstring otherFolder = m_folder.MakeFolder(L"Other");
    {
        Lock lock;
        ASSERT_TRUE(lock.LockStylesLibrary(false));
        ASSERT_TRUE(lock.LockStylesLibrary(otherFolder, false));
        EXPECT_TRUE(HNx::DoesFileExist(m_lockFile));
        EXPECT_FALSE(lock.LockStylesLibrary(false));
        EXPECT_TRUE(Lock::IsStylesLibraryLocked());

        EXPECT_TRUE(lock.UnLockStylesLibrary());
        EXPECT_FALSE(HNx::DoesFileExist(m_lockFile));
        EXPECT_FALSE(Lock::IsStylesLibraryLocked());
        EXPECT_TRUE(Lock::IsStylesLibraryLocked(otherFolder));
    }
    EXPECT_THAT(HNx::ListFolder(otherFolder), testing::IsEmpty());
}

TEST_F(LibraryLockTest, AnotherSpellingOfTheFolderIsTheSameLockButDoesNotUnlockIt)
{
    const std::wstring withoutSeparator = m_stylesFolder.substr(0, m_stylesFolder.size() - 1);
    Lock lock;
    ASSERT_TRUE(lock.LockStylesLibrary(withoutSeparator, false));
    EXPECT_TRUE(lock.UnLockStylesLibrary(m_stylesFolder));
    EXPECT_TRUE(Lock::IsStylesLibraryLocked(m_stylesFolder));
    EXPECT_EQ(Lock::GetStylesLockFilePath(L""), L"/StylesLibraryLockFile.lck");
}

TEST_F(LibraryLockTest, CopiesShareALockUntilTheLastLetsGo)
{
    const std::wstring otherFolder = m_folder.MakeFolder(L"Other");
    Lock original;
    Lock assigned;
    ASSERT_TRUE(original.LockStylesLibrary(false));
    ASSERT_TRUE(assigned.LockStylesLibrary(otherFolder, false));

    EXPECT_TRUE(Lock(original).UnLockStylesLibrary());
    assigned = original;
    EXPECT_FALSE(Lock::IsStylesLibraryLocked(otherFolder));

    EXPECT_TRUE(original.UnLockStylesLibrary());
    EXPECT_TRUE(Lock::IsStylesLibraryLocked());
    EXPECT_TRUE(assigned.UnLockStylesLibrary());
    EXPECT_FALSE(Lock::IsStylesLibraryLocked());
}

TEST_F(LibraryLockTest, OnlyATakenLockIsAskedAboutAndOnlyRetryGoesOn)
{
    Lock holder;
    ASSERT_TRUE(holder.LockStylesLibrary(false));

    constexpr int kBoxNotShown = 0;
    AnswerWith([](int question) { return question == 1 ? IDCANCEL : kBoxNotShown; });
    EXPECT_FALSE(Lock().LockStylesLibrary(m_folder.Path(L"Missing"), true));
    EXPECT_FALSE(Lock().LockStylesLibrary(false));
    EXPECT_EQ(m_questions, 0);

    EXPECT_FALSE(Lock().LockStylesLibrary(true));
    EXPECT_FALSE(Lock().LockStylesLibrary(true));
    EXPECT_EQ(m_questions, 2);
}

TEST_F(LibraryLockTest, RetrySucceedsOnceAnotherProcessHasReleasedTheLock)
{
    OtherHolder holder;
    AnswerWith([&](int question) {
        if (question == 3)
            holder.Release();
        return IDRETRY;
    });

    Lock lock;
    EXPECT_FALSE(lock.LockStylesLibrary(false));
    EXPECT_TRUE(lock.LockStylesLibrary(true));
    EXPECT_EQ(m_questions, 3);
    EXPECT_TRUE(Lock::IsStylesLibraryLocked());
}

TEST_F(LibraryLockTest, AKilledHolderLeavesNoLock)
{
    OtherHolder holder;
    EXPECT_TRUE(Lock::IsStylesLibraryLocked());
    holder.Kill();
    EXPECT_FALSE(Lock::IsStylesLibraryLocked());
    EXPECT_TRUE(Lock().LockStylesLibrary(false));
}

} // namespace
