/*
 * Saves documents to disk, opens them again and checks what they hold, also when a save fails, the
 * disk is nearly full or another program alters the file meanwhile. The fixture's helpers write a
 * root object into the model segment, and some write another into a segment named Lazy that loads
 * on demand; the names read back tell which version of the file a document used.
 * ExpectToOwnWhatItReads combines ways of altering a file with ways of reading it. Tests that
 * mount a file system do so inside InAnotherProcess, and LeaveRoom sets how much space is free
 * there.
 */
#include "host/model/SampleObject.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "tests/support/EnvironmentVariable.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostTest.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/Python.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

namespace
{

class Document : public HostTest
{
protected:
    // Keeps the result instead of checking it, because one test expects this save to fail; a
    // caller that needs success has to look at m_lastResult or the file.
    void SaveWithRoot(const std::wstring& name)
    {
        const auto document = SampleDocument::Create();
        document->ModelSegment()->SetRoot(new (document->ModelSegment()) SampleObject(name));
        document->Document().SaveVeltrinBlob(Bytes{1, 2, 3}, &document->Rep());
        m_lastResult = document->Document().Save(m_path);
    }

    std::wstring StoredRootName() const
    {
        return SampleDocument::Open(m_path)->ModelSegment()->GetRoot().As<SampleObject>()->Name();
    }

    /// A root name long enough for its segment to be read from the file rather than kept in memory.
    void SaveWithLazyRoot(const std::wstring& name)
    {
        const auto document = SampleDocument::Create();
        DMeSegment* lazy = document->Database().CreateSegment(L"Lazy", nullptr, DMeDatabase::Loading::kOnDemand);
        lazy->SetRoot(new (lazy) SampleObject(name));
        m_lastResult = document->Document().Save(m_path);
    }

    /// Empty unless the segment that loads on demand was not loaded yet, and loads.
    static std::wstring LazyRootName(SampleDocument& document)
    {
        // The check for a loaded segment comes first, so the name is returned once per document: a
        // second call finds the segment loaded and gives an empty string. The segment Lazy has to
        // exist.
        DMeSegment& lazy = *document.Database().FindSegment(L"Lazy");
        return !lazy.IsLoaded() && document.Database().LoadSegment(lazy) ? lazy.GetRoot().As<SampleObject>()->Name()
                                                                         : L"";
    }

    /// A document with a root in its model and one in a segment that loads on demand, whose name is long enough for
    /// the segment to be read from the document's image of its file rather than kept in memory.
    static void SaveWithRoots(const std::wstring& path, const std::wstring& name, wchar_t lazyLetter)
    {
        const auto document = SampleDocument::Create();
        document->ModelSegment()->SetRoot(new (document->ModelSegment()) SampleObject(name));
        DMeSegment* lazy = document->Database().CreateSegment(L"Lazy", nullptr, DMeDatabase::Loading::kOnDemand);
        lazy->SetRoot(new (lazy) SampleObject(std::wstring(10'000, lazyLetter)));
        EXPECT_TRUE(document->Document().Save(path).IsSuccess());
    }

    using Roots = std::pair<std::wstring, std::wstring>;

    /// The names of the model's root and the root that loads on demand, of the file opened afresh.
    static Roots StoredRoots(const std::wstring& path)
    {
        // A file that cannot be opened gives two empty names, so a caller's comparison fails
        // instead of a null document being followed.
        const auto document = SampleDocument::Open(path);
        return document ? Roots(document->ModelSegment()->GetRoot().As<SampleObject>()->Name(), LazyRootName(*document))
                        : Roots();
    }

    using Opener = std::function<std::unique_ptr<SampleDocument>(const std::wstring& path)>;

    /// Whatever another program does to a document's file, or to the file that it has saved since, the document reads
    /// and saves what it opened.
    void ExpectToOwnWhatItReads(const std::wstring& folder, const Opener& open = OpenAsAPart) const;

    static std::unique_ptr<SampleDocument> OpenAsAPart(const std::wstring& path) { return SampleDocument::Open(path); }

    const std::wstring m_path = m_folder.Path(L"Bracket.kqd");
    HNxResult m_lastResult;
};

// Tries each of the six changes with each of the four reads, 24 rounds in all. A round writes a
// fresh file, opens it, changes the file behind the document's back, reads or saves, and then does
// the same to the file just saved. The folder has to end in a separator, as file names are
// appended to it.
void Document::ExpectToOwnWhatItReads(const std::wstring& folder, const Opener& open) const
{
    namespace fs = std::filesystem;
    const std::wstring path = folder + L"Opened.kqd";
    const std::wstring other = folder + L"Other.kqd";
    // Replaced and Original have eight letters each, and the lazy names have 10,000, so both files
    // have the same size, which the change that keeps size and time needs.
    SaveWithRoots(other, L"Replaced", L'r');
    const std::string otherBytes = *HNx::ReadTextFile(other);

    const auto overwrite = [](const std::wstring& file, const std::string& bytes, std::ios::openmode mode) {
        // An ofstream adds ios::out itself. With ios::in besides, the file is opened without being
        // emptied and its bytes are replaced in place; with ios::trunc it is emptied first. The
        // temporary stream closes, and so flushes, at the end of the statement.
        std::ofstream(HNx::NativePath(file), std::ios::binary | mode).write(bytes.data(), std::ssize(bytes));
    };
    const std::vector<std::pair<std::string, std::function<void(const std::wstring&)>>> changes{
        {"touched",
         [](const std::wstring& file) {
             fs::last_write_time(HNx::NativePath(file), fs::file_time_type::clock::now());
         }},
        {"copied over with the same bytes",
         [&](const std::wstring& file) { overwrite(file, *HNx::ReadTextFile(file), std::ios::trunc); }},
        {"written over in place by another document of its size, its time kept",
         [&](const std::wstring& file) {
             // Taken before the write and put back after it, so that neither size nor time gives
             // the change away.
             const fs::file_time_type time = fs::last_write_time(HNx::NativePath(file));
             ASSERT_EQ(HNx::ReadTextFile(file)->size(), otherBytes.size());
             overwrite(file, otherBytes, std::ios::in);
             fs::last_write_time(HNx::NativePath(file), time);
         }},
        {"truncated", [](const std::wstring& file) { fs::resize_file(HNx::NativePath(file), 0); }},
        {"replaced by a rename",
         [&](const std::wstring& file) {
             // The rename puts a new file under the old name; the file that had it goes on
             // existing, without a name, for as long as it is open.
             overwrite(file + L".new", otherBytes, std::ios::trunc);
             fs::rename(HNx::NativePath(file + L".new"), HNx::NativePath(file));
         }},
        {"deleted", [](const std::wstring& file) { fs::remove(HNx::NativePath(file)); }},
    };

    const std::wstring lazyName(10'000, L'o');
    const std::wstring copy = folder + L"Copy.kqd";
    const std::wstring again = folder + L"Again.kqd";
    const auto saveEdited = [&](SampleDocument& document, const std::wstring& target) {
        // Replaces the model's root alone. Lazy is not loaded here, so its name in the saved file
        // must come from what the document opened.
        document.ModelSegment()->SetRoot(new (document.ModelSegment()) SampleObject(L"Edited"));
        EXPECT_TRUE(document.Document().Save(target).IsSuccess());
        return std::optional(target);
    };
    // Each gives what it read, and the file that it saved, if any.
    using Read = std::function<std::pair<Roots, std::optional<std::wstring>>(SampleDocument&)>;
    const std::vector<std::tuple<std::string, Read, Roots>> reads{
        {"saved to its own path",
         [&](SampleDocument& document) {
             // Saving comes before StoredRoots, which reads the new file. As two arguments of one
             // call, they would have no fixed order.
             const auto saved = saveEdited(document, path);
             return std::pair(StoredRoots(path), saved);
         },
         {L"Edited", lazyName}},
        {"saved elsewhere",
         [&](SampleDocument& document) {
             const auto saved = saveEdited(document, copy);
             return std::pair(StoredRoots(copy), saved);
         },
         {L"Edited", lazyName}},
        {"loading on demand",
         [&](SampleDocument& document) {
             const std::wstring name = document.ModelSegment()->GetRoot().As<SampleObject>()->Name();
             return std::pair(Roots(name, LazyRootName(document)), std::optional<std::wstring>());
         },
         {L"Original", lazyName}},
        {"saved with its database unloaded",
         [&](SampleDocument& document) {
             // This edit goes with the database when it is unloaded, so the save has to give
             // Original, not Dropped.
             document.ModelSegment()->SetRoot(new (document.ModelSegment()) SampleObject(L"Dropped"));
             document.Rep().UnloadDatabase();
             EXPECT_TRUE(document.Document().Save(copy).IsSuccess());
             return std::pair(StoredRoots(copy), std::optional(copy));
         },
         {L"Original", lazyName}},
    };

    for (const auto& [change, apply] : changes)
    {
        for (const auto& [readName, read, expected] : reads)
        {
            SCOPED_TRACE("The file " + change + ", then " + readName);
            // The round before may have emptied, replaced or deleted the file.
            SaveWithRoots(path, L"Original", L'o');
            const std::unique_ptr<SampleDocument> document = open(path);
            ASSERT_TRUE(document);
            apply(path);
            const auto [roots, saved] = read(*document);
            EXPECT_EQ(roots, expected);
            if (!saved)
                continue;

            // What it has saved is its own in the same way.
            apply(*saved);
            // An unloaded database has no segment to load. In the other cases the save must have
            // left Lazy unloaded, so LazyRootName now reads it from what the document kept of its
            // saved file.
            if (document->Rep().IsDatabaseLoaded())
            {
                EXPECT_EQ(LazyRootName(*document), lazyName);
            }
            // Without its database, the document can save just what it holds of the last saved
            // file, which apply has changed on disk by now.
            document->Rep().UnloadDatabase();
            EXPECT_TRUE(document->Document().Save(again).IsSuccess());
            EXPECT_EQ(StoredRoots(again), expected);
        }
    }
}

/// Fills the file system of the folder with a file, but for the room asked for. The next call gives that file's room
/// back first.
void LeaveRoom(const std::wstring& folder, uint64_t room)
{
    const std::string filler = HNx::NativePath(folder) + "Filler";
    const int file = open(filler.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    struct statvfs info = {};
    // Emptying comes before measuring, so the room of an earlier filler counts as free. With 4 MiB
    // free and 1 MiB asked for, the filler gets 3 MiB. When no more than the room is free, the
    // comparison ends it there, which also keeps the unsigned subtraction from wrapping; the
    // largest uint64_t thus just empties the filler. posix_fallocate reserves real blocks, where a
    // file merely lengthened would be sparse and take none.
    const bool filled = ftruncate(file, 0) == 0 && fstatvfs(file, &info) == 0 &&
                        (info.f_bavail * info.f_frsize <= room ||
                         posix_fallocate(file, 0, static_cast<off_t>(info.f_bavail * info.f_frsize - room)) == 0);
    close(file);
    ASSERT_TRUE(filled);
}

} // namespace

TEST_F(Document, ComesBackInAnotherProcessWithItsBlob)
{
    // Saved in another process, so nothing of the document can linger in this one's memory.
    InAnotherProcess([&] { SaveWithRoot(L"Body"); });
    const auto document = SampleDocument::Open(m_path);
    ASSERT_NE(document, nullptr);
    const DMeRef<SampleObject> root = document->ModelSegment()->GetRoot().As<SampleObject>();
    EXPECT_EQ(root->Name(), L"Body");
    EXPECT_EQ(UFRx::DocumentOf(root.GetTarget())->FilePath(), m_path);
    EXPECT_EQ(document->Document().LoadVeltrinBlob(), (Bytes{1, 2, 3}));
    EXPECT_EQ(UFRxDocument::LoadVeltrinBlob(m_path), (Bytes{1, 2, 3}));
}

TEST_F(Document, IsACompoundFileThatAnotherReaderOpens)
{
    SaveWithRoot(L"Body");
    // The script checks the blob's stream at the top level and looks for the root's name, in
    // UTF-16, in the stream Database/Segment1. With raise_defects, olefile raises an error for a
    // file that it finds incorrect.
    EXPECT_NO_THROW(RunPython(R"(
import olefile, sys
file = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
assert file.openstream('AssetBlob').read() == bytes([1, 2, 3])
assert 'Body'.encode('utf-16-le') in file.openstream('Database/Segment1').read()
)",
                              {m_path}));
}

TEST_F(Document, ASaveThatFailsPartWayLeavesTheOldFileWhole)
{
    SaveWithRoot(L"Old");
    InAnotherProcess([&] {
        const FullDisk fullDisk;
        SaveWithRoot(L"New");
        // Checked in here because the result is set in the other process's copy of the fixture and
        // does not come back.
        EXPECT_EQ(m_lastResult.Code(), UFRxDocument::kCannotWriteCode);
    });
    EXPECT_EQ(StoredRootName(), L"Old");
}

TEST_F(Document, IsSavedWhereThereIsRoomForTheFileAlone)
{
    const std::wstring folder = m_folder.MakeFolder(L"Small");
    if (!MayMountPrivately(HNx::NativePath(folder)))
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    InAnotherProcess([&] {
        // Room for the file, but not for it and what the save keeps of its large stream beside it.
        ASSERT_TRUE(MountPrivately(HNx::NativePath(folder), "size=4m"));
        // In UTF-16 the name takes 3,000,000 bytes of the 4,194,304 that the mount has, so the
        // data fits once but not twice.
        const std::wstring name(1'500'000, L'x');
        const auto document = SampleDocument::Create();
        document->ModelSegment()->SetRoot(new (document->ModelSegment()) SampleObject(name));
        ASSERT_TRUE(document->Document().Save(folder + L"Large.kqd").IsSuccess());
        const auto opened = SampleDocument::Open(folder + L"Large.kqd");
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->ModelSegment()->GetRoot().As<SampleObject>()->Name(), name);
    });
}

TEST_F(Document, ASaveRefusedForAReadOnlyTargetReadsNothingBack)
{
    const auto readSoFar = []() -> std::optional<uint64_t> {
        // The rchar line counts the bytes that the process has read since it started, so the test
        // compares two readings. Where the file or the line is missing, the result is empty and
        // the test is skipped.
        std::ifstream io("/proc/self/io");
        uint64_t count = 0;
        for (std::string key; io >> key >> count;)
        {
            if (key == "rchar:")
                return count;
        }
        return std::nullopt;
    };
    if (!readSoFar())
        GTEST_SKIP() << "This system does not say what a process has read.";
    ASSERT_TRUE(HNx::SaveFile(m_path, "x") && HNx::SetFileReadOnly(m_path, true));
    // Large enough for the save to keep it beside the target.
    const std::wstring name(1'500'000, L'x');
    const auto document = SampleDocument::Create();
    document->ModelSegment()->SetRoot(new (document->ModelSegment()) SampleObject(name));
    const uint64_t before = *readSoFar();
    EXPECT_FALSE(document->Document().Save(m_path).IsSuccess());
    // Read back, the name would add 3,000,000 bytes, two for each character; the limit of
    // 1,500,000 lies well below that and leaves room for small reads, such as that of the counter
    // itself.
    EXPECT_LT(*readSoFar() - before, name.size());
}

TEST_F(Document, AFileThatIsNoDocumentIsReported)
{
    EXPECT_EQ(SampleDocument::Open(m_folder.Write(L"Text.kqd", "text")), nullptr);
    EXPECT_EQ(SampleDocument::Open(m_folder.Path(L"Missing.kqd")), nullptr);
    EXPECT_THAT(TakeReportedCodes(),
                testing::ElementsAre(UFRxDocument::kCannotReadCode, UFRxDocument::kCannotReadCode));
}

TEST_F(Document, WhoseDatabaseIsUnloadedIsSavedAsItWasLastOpenedOrSaved)
{
    const auto saveUnloaded = [&](SampleDocument& document, const wchar_t* name) {
        // An edit that must not be saved: it disappears with the unloaded database.
        document.ModelSegment()->SetRoot(new (document.ModelSegment()) SampleObject(L"Dropped"));
        document.Rep().UnloadDatabase();
        const std::wstring path = m_folder.Path(name);
        EXPECT_TRUE(document.Document().Save(path).IsSuccess());
        const auto saved = SampleDocument::Open(path);
        return saved ? saved->ModelSegment()->GetRoot().As<SampleObject>()->Name() : L"";
    };

    // What a document has opened or saved stays what it saves, though its file is replaced meanwhile.
    SaveWithRoot(L"Opened");
    const auto opened = SampleDocument::Open(m_path);
    // Opened twice before the file is replaced: the first is a document that was opened and not
    // saved since, the second one that saves over the replaced file. Each has to give its own last
    // state.
    const auto resaved = SampleDocument::Open(m_path);
    ASSERT_TRUE(opened && resaved);
    SaveWithRoot(L"Replaced");
    EXPECT_EQ(saveUnloaded(*opened, L"FromOpened.kqd"), L"Opened");
    EXPECT_EQ(opened->Document().LoadVeltrinBlob(), (Bytes{1, 2, 3}));

    resaved->ModelSegment()->SetRoot(new (resaved->ModelSegment()) SampleObject(L"Saved"));
    ASSERT_TRUE(resaved->Document().Save(m_path).IsSuccess());
    SaveWithRoot(L"Replaced again");
    EXPECT_EQ(saveUnloaded(*resaved, L"FromSaved.kqd"), L"Saved");
}

TEST_F(Document, ASegmentThatLoadsOnDemandIsReadFromTheFileThatWasOpened)
{
    const std::wstring name(10'000, L'n');
    SaveWithLazyRoot(name);
    ASSERT_TRUE(m_lastResult.IsSuccess());

    const auto opened = SampleDocument::Open(m_path);
    const auto resaved = SampleDocument::Open(m_path);
    ASSERT_TRUE(opened && resaved);
    SaveWithRoot(L"Replaced");
    EXPECT_EQ(LazyRootName(*opened), name);

    // Saved while unloaded, the segment is copied from the file that was opened.
    const std::wstring copy = m_folder.Path(L"Copy.kqd");
    ASSERT_TRUE(resaved->Document().Save(copy).IsSuccess());
    EXPECT_EQ(LazyRootName(*SampleDocument::Open(copy)), name);
    // A loaded segment would give an empty name, so this also checks that the save above left it
    // unloaded.
    EXPECT_EQ(LazyRootName(*resaved), name);
}

TEST_F(Document, ASaveElsewhereLetsGoOfTheOpenedFileThoughASegmentIsNotLoaded)
{
    namespace fs = std::filesystem;
    const auto isOpenHere = [](const fs::path& file) {
        std::error_code error;
        // fs::equivalent compares the files, not their names, so it finds a descriptor whatever
        // path it was opened by. Errors go into the variable instead of being thrown, as some
        // descriptors lead to no file.
        for (const fs::directory_entry& descriptor : fs::directory_iterator("/proc/self/fd", error))
            if (fs::equivalent(descriptor.path(), file, error))
                return true;
        return false;
    };
    // What the document holds of a file is a copy that has no name.
    const auto countCopies = [] {
        std::error_code error;
        return std::ranges::count_if(
            fs::directory_iterator("/proc/self/fd", error), [&](const fs::directory_entry& descriptor) {
                // Linux adds this ending to the link of a descriptor whose file has no name left.
                return fs::read_symlink(descriptor.path(), error).native().ends_with(" (deleted)");
            });
    };
    const std::wstring name(10'000, L'n');
    SaveWithLazyRoot(name);
    ASSERT_TRUE(m_lastResult.IsSuccess());

    // The segments that are not loaded, and all of them in a database that is not, are read from the new file.
    for (const bool isDatabaseUnloaded : {false, true})
    {
        // Counted anew in each round, since the process may hold other files without a name; one
        // more than this is the document's copy.
        const auto copies = countCopies();
        const auto document = SampleDocument::Open(m_path);
        ASSERT_TRUE(document);
        if (!isOpenHere(HNx::NativePath(m_path)))
            GTEST_SKIP() << "This process cannot see its open files.";
        EXPECT_EQ(countCopies(), copies + 1);
        if (isDatabaseUnloaded)
            document->Rep().UnloadDatabase();

        ASSERT_TRUE(document->Document().Save(m_folder.Path(L"Copy.kqd")).IsSuccess());
        EXPECT_FALSE(isOpenHere(HNx::NativePath(m_path))) << isDatabaseUnloaded;
        // Still one copy: that of the new file has taken the place of the old one.
        EXPECT_EQ(countCopies(), copies + 1) << isDatabaseUnloaded;
        const std::wstring again = m_folder.Path(L"Again.kqd");
        // A further save and a look at Lazy show that the data is still at hand after the opened
        // file was let go.
        ASSERT_TRUE(document->Document().Save(again).IsSuccess());
        EXPECT_EQ(LazyRootName(*SampleDocument::Open(again)), name) << isDatabaseUnloaded;
    }
}

TEST_F(Document, OwnsWhatItReadsWhateverOtherProgramsDoToItsFile)
{
    ExpectToOwnWhatItReads(m_folder.MakeFolder(L"Documents"));
}

TEST_F(Document, OwnsWhatItReadsWhereNoCopyOfItsFileFitsBesideIt)
{
    const std::wstring folder = m_folder.MakeFolder(L"Full");
    if (!MayMountPrivately(HNx::NativePath(folder)))
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    // Beside a file on a full disk, the copy is made in the temporary folder; where that cannot be used either, the
    // document keeps the bytes in memory. After the open the room is given back.
    const std::wstring temporary = m_folder.MakeFolder(L"Temporary");
    for (const std::wstring& temporaryFolder : {temporary, temporary + L"Missing/"})
    {
        InAnotherProcess([&] {
            ASSERT_TRUE(MountPrivately(HNx::NativePath(folder), "size=4m"));
            const EnvironmentVariable temporaryVariable("TMPDIR", HNx::NativePath(temporaryFolder).c_str());
            ExpectToOwnWhatItReads(folder, [&](const std::wstring& path) {
                // No room is left just while the document is opened; the saves that follow in
                // ExpectToOwnWhatItReads need space again.
                LeaveRoom(folder, 0);
                std::unique_ptr<SampleDocument> document = SampleDocument::Open(path);
                LeaveRoom(folder, std::numeric_limits<uint64_t>::max());
                return document;
            });
        });
    }
}

TEST_F(Document, IsSavedWhereThereIsRoomForTheFileAndItsLastVersionAlone)
{
    const std::wstring folder = m_folder.MakeFolder(L"Small");
    if (!MayMountPrivately(HNx::NativePath(folder)))
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    InAnotherProcess([&] {
        // Room for the opened file and its copy, or for the file and its next version, but not for all three.
        ASSERT_TRUE(MountPrivately(HNx::NativePath(folder), "size=3m"));
        // Points to the same mount, so a copy in the temporary folder takes its space from there
        // too.
        const EnvironmentVariable temporaryVariable("TMPDIR", HNx::NativePath(folder).c_str());
        const std::wstring path = folder + L"Large.kqd";
        const std::wstring name(600'000, L'x');
        SaveWithRoots(path, name, L'o');
        const auto opened = SampleDocument::Open(path);
        ASSERT_TRUE(opened);
        opened->ModelSegment()->SetRoot(new (opened->ModelSegment()) SampleObject(L"Edited"));
        ASSERT_TRUE(opened->Document().Save(path).IsSuccess());
        EXPECT_EQ(StoredRoots(path), Roots(L"Edited", std::wstring(10'000, L'o')));
        // Now the document's own last save is both the source and the target of the next one.
        opened->Rep().UnloadDatabase();
        ASSERT_TRUE(opened->Document().Save(path).IsSuccess());
        EXPECT_EQ(StoredRoots(path), Roots(L"Edited", std::wstring(10'000, L'o')));
    });
}

TEST_F(Document, IsSavedWhereAnotherProgramHasTakenTheRoomOfItsCopy)
{
    const std::wstring folder = m_folder.MakeFolder(L"Shrinking");
    if (!MayMountPrivately(HNx::NativePath(folder)))
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    InAnotherProcess([&] {
        // Room for the copy at the open; then another program takes all but what the next version needs, which the
        // copy's room must make up.
        ASSERT_TRUE(MountPrivately(HNx::NativePath(folder), "size=4m"));
        const EnvironmentVariable temporaryVariable("TMPDIR", HNx::NativePath(folder).c_str());
        const std::wstring path = folder + L"Large.kqd";
        SaveWithRoots(path, std::wstring(600'000, L'x'), L'o');
        const auto opened = SampleDocument::Open(path);
        ASSERT_TRUE(opened);
        LeaveRoom(folder, HNx::GetFileSize(path) / 2);
        opened->ModelSegment()->SetRoot(new (opened->ModelSegment()) SampleObject(L"Edited"));
        ASSERT_TRUE(opened->Document().Save(path).IsSuccess());
        EXPECT_EQ(StoredRoots(path), Roots(L"Edited", std::wstring(10'000, L'o')));
    });
}

TEST_F(Document, ThatChangesWhileItIsOpenedIsRefusedRatherThanReadAsAMix)
{
    // Two documents of one size, which another program writes over the file in place, one after the other, with the
    // time kept, for as long as the document is opened again and again.
    const std::wstring other = m_folder.Path(L"Other.kqd");
    SaveWithRoots(m_path, std::wstring(500'000, L'a'), L'a');
    SaveWithRoots(other, std::wstring(500'000, L'b'), L'b');
    const std::vector<std::string> versions{*HNx::ReadTextFile(m_path), *HNx::ReadTextFile(other)};
    ASSERT_EQ(versions[0].size(), versions[1].size());
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0)
    {
        const int file = open(HNx::NativePath(m_path).c_str(), O_WRONLY);
        // Leaves the access time alone and sets the modification time to one fixed value after
        // each write; the size is the same too, so neither tells the versions apart.
        const timespec kept[2] = {{0, UTIME_OMIT}, {1'000'000, 0}};
        for (size_t round = 0; file >= 0; ++round)
        {
            const std::string& version = versions[round % 2];
            if (pwrite(file, version.data(), version.size(), 0) != std::ssize(version) || futimens(file, kept) != 0)
                break;
        }
        // Reached when opening or writing fails. _exit ends the child without running the test
        // program's destructors and exit handlers.
        _exit(EXIT_FAILURE);
    }

    for (int attempt = 0; attempt < 30; ++attempt)
    {
        if (const auto document = SampleDocument::Open(m_path))
        {
            const std::wstring model = document->ModelSegment()->GetRoot().As<SampleObject>()->Name();
            const std::wstring lazy = LazyRootName(*document);
            ASSERT_FALSE(model.empty());
            // The first letter decides which version this is, and all 500,000 units of one name
            // and 10,000 of the other must carry it: an a in one and a b in the other would be a
            // mix.
            EXPECT_TRUE(model == std::wstring(500'000, model[0]) && lazy == std::wstring(10'000, model[0]))
                << "A document of " << model.size() << " and " << lazy.size() << " units";
        }
        else
        {
            // A refusal is fine, but with one reported code per attempt and none but these two.
            EXPECT_THAT(TakeReportedCodes(), testing::AnyOf(testing::ElementsAre(UFRxDocument::kChangedWhileReadCode),
                                                            testing::ElementsAre(UFRxDocument::kCannotReadCode)));
        }
    }
    // The child's loop goes on while its writes succeed, so it has to be killed. waitpid then
    // collects it, so that no zombie remains.
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

TEST_F(Document, IsOpenedWithoutTakingTheRoomThatOtherWritesNeed)
{
    const std::wstring folder = m_folder.MakeFolder(L"Tight");
    if (!MayMountPrivately(HNx::NativePath(folder)))
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    InAnotherProcess([&] {
        // Less room than a copy of the file takes, beside it and in the temporary folder, but room for another
        // program's small writes, which must never find the disk full because a document is being opened.
        ASSERT_TRUE(MountPrivately(HNx::NativePath(folder), "size=4m"));
        const EnvironmentVariable temporaryVariable("TMPDIR", HNx::NativePath(folder).c_str());
        const std::wstring path = folder + L"Large.kqd";
        SaveWithRoots(path, std::wstring(600'000, L'x'), L'o');
        ASSERT_GT(HNx::GetFileSize(path), 1u << 20);
        // 1 MiB is less than a copy of the file, whose size was just checked, and far more than
        // the writer's single block of 4,096 bytes.
        LeaveRoom(folder, 1 << 20);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
        {
            const int file = open((HNx::NativePath(folder) + "Small").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            const std::array<char, 4096> block{};
            // Writes one block and gives it back, over and over; the loop ends at the first
            // refusal and the child exits.
            while (file >= 0 && pwrite(file, block.data(), block.size(), 0) == std::ssize(block) &&
                   ftruncate(file, 0) == 0)
            {}
            _exit(EXIT_FAILURE);
        }
        for (int attempt = 0; attempt < 200; ++attempt)
            EXPECT_TRUE(SampleDocument::Open(path));
        // With WNOHANG, 0 means that the child still runs, so none of its writes was refused. This
        // has to be asked before the kill below.
        const bool isStillWriting = waitpid(writer, nullptr, WNOHANG) == 0;
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        EXPECT_TRUE(isStillWriting) << "A small write of another program was refused while the document was opened.";
    });
}
