/*
 * Runs the file functions on real files and compares what is left on disk. The file tests work in
 * a TempFolder of their own, change it through HNx calls and read back content, permissions or the
 * folder's listing; a listing also shows a temporary file left behind. Cases that limit or kill
 * the process run in the child process of EXPECT_EXIT. The last test handles path texts alone and
 * touches no disk.
 */
#include "platform/os/Files.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

using testing::ElementsAre;
namespace fs = std::filesystem;

namespace
{

/// Saves more than the process may write. With the signal ignored the write fails; otherwise the process is killed.
[[noreturn]] void SaveBeyondTheSizeLimit(const std::wstring& path, sighandler_t onSignal)
{
    // The limits hold for the rest of the process, so call this in the child of an EXPECT_EXIT
    // alone.
    const rlimit size{1000, 1000};
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_FSIZE, &size);
    // SIGXFSZ dumps core by default; a limit of zero keeps that file away.
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, onSignal);
    // The error number becomes the exit code, so a save that wrongly succeeds ends with 0 and
    // fails the test.
    std::_Exit(HNx::SaveFile(path, std::string(5000, 'x')).ErrorNumber());
}

} // namespace

TEST(Files, SaveReplacesTheContentAndKeepsPermissionsAndLinks)
{
    const TempFolder folder;
    const fs::path target = HNx::NativePath(folder.Write(L"Maße.xml", "a longer old text"));
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink(target, HNx::NativePath(folder.Path(L"link")));

    // Saving through the link must replace its target. If the link itself were replaced, the two
    // paths would no longer be the same file.
    EXPECT_TRUE(HNx::SaveFile(folder.Path() + L"\\link", "new"));

    EXPECT_EQ(folder.Read(L"Maße.xml"), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_TRUE(HNx::IsSameFile(folder.Path(L"link"), folder.Path(L"Maße.xml")));
    EXPECT_THAT(folder.List(), ElementsAre(L"Maße.xml", L"link"));
}

TEST(Files, ASaveThatFailsOrIsKilledLeavesTheOldFileWhole)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"file", "old");

    EXPECT_EXIT(SaveBeyondTheSizeLimit(path, SIG_IGN), testing::ExitedWithCode(EFBIG), "");
    EXPECT_THAT(folder.List(), ElementsAre(L"file"));
    // A killed process cannot clean up after itself, so from here on the old content is checked
    // but not the listing.
    EXPECT_EXIT(SaveBeyondTheSizeLimit(path, SIG_DFL), testing::KilledBySignal(SIGXFSZ), "");

    EXPECT_EQ(folder.Read(L"file"), "old");
}

TEST(Files, AWriterCanReadWhatItHasWrittenAndItsFailureLeavesTheOldFile)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"file", "old");
    const auto writeThenRead = [](int descriptor, int failure) {
        char second = 0;
        // Reading one byte at offset 1 of "new" gives 'e', which needs a descriptor open for
        // reading as well as writing. EINVAL tells a failure here from the one asked for.
        const bool isRead = write(descriptor, "new", 3) == 3 && pread(descriptor, &second, 1, 1) == 1 && second == 'e';
        return FileStatus(isRead ? failure : EINVAL);
    };

    // The three bytes are written before EIO is returned, so the save has to discard them.
    EXPECT_EQ(HNx::SaveFileBy(path, [&](int descriptor) { return writeThenRead(descriptor, EIO); }).ErrorNumber(), EIO);
    EXPECT_EQ(folder.Read(L"file"), "old");
    EXPECT_THAT(folder.List(), ElementsAre(L"file"));

    EXPECT_TRUE(HNx::SaveFileBy(path, [&](int descriptor) { return writeThenRead(descriptor, 0); }));
    EXPECT_EQ(folder.Read(L"file"), "new");
}

TEST(Files, AReadOnlyFileIsNotChangedWhateverTheRightsOfTheProcess)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"file", "old");
    ASSERT_TRUE(HNx::SetFileReadOnly(path, true));

    EXPECT_EQ(HNx::SaveFile(path, "new").ErrorNumber(), EACCES);
    EXPECT_FALSE(HNx::AppendToFile(path, "new"));
    // POSIX decides on removal by the rights to the folder, not the file, so this refusal needs a
    // check of the file itself.
    EXPECT_FALSE(HNx::RemoveFile(path));

    ASSERT_TRUE(HNx::SetFileReadOnly(path, false));
    EXPECT_TRUE(HNx::AppendToFile(path, "er"));
    EXPECT_EQ(folder.Read(L"file"), "older");
}

TEST(Files, OnlyRegularFilesAreReadOrWritten)
{
    const TempFolder folder;
    // Opening a pipe that has no other end can block, so a missing check of the file type may show
    // as a hanging test.
    ASSERT_EQ(mkfifo(HNx::NativePath(folder.Path(L"pipe")).c_str(), 0600), 0);
    // The length of 5 keeps the null in the text. A system call would stop at it and reach the
    // existing "file".
    const std::wstring cutByNull = folder.Write(L"file", "old") + std::wstring(L"\0.xml", 5);

    for (const std::wstring& path :
         {folder.Path(L"pipe"), folder.MakeFolder(L"sub"), folder.Path(L"missing/file"), cutByNull, std::wstring()})
    {
        SCOPED_TRACE(testing::PrintToString(path));
        EXPECT_FALSE(HNx::ReadFile(path));
        EXPECT_FALSE(HNx::SaveFile(path, "new"));
        EXPECT_FALSE(HNx::AppendToFile(path, "new"));
        EXPECT_FALSE(HNxSharedUtil::VerifyFileExists(path));
    }
    EXPECT_THAT(folder.List(), ElementsAre(L"file", L"pipe", L"sub"));
}

TEST(Files, TheLastWriteTimeHasTicksOfATenthOfAMicrosecond)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"file", "");
    // 1,700,000,000 s plus the 11,644,473,600 s from 1601 to 1970 make 133,444,736,000,000,000
    // ticks; 123,456,700 ns add 1,234,567.
    const FILETIME time = HNx::FileTimeFromUnixTime(1'700'000'000, 123'456'700);

    ASSERT_TRUE(HNx::SetFileLastWriteTime(path, time));

    EXPECT_EQ(HNxSharedUtil::GetFileLastWriteTime(path).Ticks(), 133'444'736'001'234'567u);
    EXPECT_EQ(HNxSharedUtil::GetFileLastWriteTime(folder.Path(L"missing")), FILETIME{});
}

TEST(Paths, AreJoinedAndSplitAtEitherSeparator)
{
    EXPECT_EQ(HNxUtil::AddPaths(L"/a", L"b"), L"/a/b");
    EXPECT_EQ(HNxUtil::AddPaths(L"/a\\", L"\\b\\c"), L"/a/b/c");
    EXPECT_EQ(HNxUtil::AddPaths(L"", L"b"), L"");
    EXPECT_EQ(HNx::ExtensionOf(L"/a.d\\b"), L"");
    EXPECT_EQ(HNx::ExtensionOf(L"b.tar.gz"), L".gz");

    std::wstring folder = L"/a\\b.xml";
    std::wstring name;
    // The same string is input and output here, so the path must not be overwritten before the
    // name is taken from it.
    HNx::SplitPath(folder, folder, name);
    EXPECT_EQ(folder, L"/a\\");
    EXPECT_EQ(name, L"b.xml");
}
