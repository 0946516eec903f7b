/*
 * Tests writing trees of storages and streams to compound files and reading them back, at once or
 * through a held file whose large streams are read later. Most tests write a sample tree, disturb
 * the file, its name, its permissions or the process, and then compare what is read with that
 * tree. Tests that restrict the process itself do so in a forked child, which reports through its
 * exit code.
 */
#include "platform/storage/CompoundFile.h"

#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/Python.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace
{

class CompoundFileTest : public testing::Test
{
protected:
    // Covers the shapes that are easy to get wrong: a control character and non-ASCII letters in
    // names, an empty stream, an empty storage and nested ones. Only the size of one stream
    // varies; from 4,096 bytes on, the format keeps a stream in sectors of its own instead of the
    // shared small ones.
    static CompoundStorage Tree(size_t largeSize)
    {
        CompoundStorage root;
        root.clsid = HNxGUID("01234567-89AB-CDEF-0123-456789ABCDEF");
        root.streams = {{L"\5Small", {1, 2, 3}}, {L"Empty", {}}, {L"Größe", Bytes(largeSize, 7)}};
        root.storages[L"Outer"].storages[L"Inner"].streams[L"Leaf"] = {9};
        root.storages[L"Hollow"];
        return root;
    }

    TempFolder m_folder;
    std::wstring m_path = m_folder.Path(L"File.bin");
};

TEST_F(CompoundFileTest, ATreeOfAnySizeReadsBackHereAndInOlefile)
{
    // The last two have large sectors, and an allocation table that ends early and late in its last sector.
    for (const size_t size : {5'000, 4'300'000, 6'000'000})
    {
        ASSERT_TRUE(WriteCompoundFile(m_path, Tree(size)));
        EXPECT_TRUE(ReadCompoundFile(m_path) == Tree(size)) << size;
        // A second, independent reader guards against a writer and a reader that share the same
        // mistake. It is told to raise an error even for defects it could read past.
        EXPECT_EQ(RunPython(R"(
import olefile, sys
file = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
print(len(file.openstream('Größe').read()), file.openstream('Outer/Inner/Leaf').read()[0], end=''))",
                            {m_path}),
                  std::to_string(size) + " 9");
    }
}

TEST_F(CompoundFileTest, AFilterLeavesEntriesOfTheRootOut)
{
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(10)));
    // Inner and Leaf do not match this filter either, yet they are kept, since it is applied to
    // the entries of the root alone.
    const auto read = ReadCompoundFile(m_path, [](const std::wstring& name) { return name == L"Outer"; });
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->streams.empty());
    EXPECT_EQ(read->storages.size(), 1U);
    EXPECT_TRUE(read->storages.at(L"Outer") == Tree(10).storages.at(L"Outer"));
}

TEST_F(CompoundFileTest, ATreeThatCannotBeWrittenLeavesTheOldFile)
{
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(10)));
    std::vector<CompoundStorage> bad(3);
    // A name field has room for 32 UTF-16 units including the terminating zero, so 31 is the
    // longest name.
    bad[0].streams[std::wstring(32, L'x')];
    // A stream and a storage in the same parent may not share a name.
    bad[1].streams[L"Twin"];
    bad[1].storages[L"Twin"];
    // Makes 170 storages of 100 streams each, so the tree is too large as a whole although no
    // single storage is.
    for (int entry = 0; entry < 17'000; ++entry)
        bad[2].storages[std::to_wstring(entry / 100)].streams[std::to_wstring(entry)];

    for (const CompoundStorage& tree : bad)
        EXPECT_FALSE(WriteCompoundFile(m_path, tree));
    EXPECT_TRUE(ReadCompoundFile(m_path) == Tree(10));
}

TEST_F(CompoundFileTest, ARootWithSiblingsIsRefused)
{
    // Offsets within a directory entry, counted from its name, which comes first.
    constexpr size_t kRightSibling = 72;
    constexpr size_t kChild = 76;
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(10)));
    std::string file = m_folder.Read(L"File.bin");
    const size_t root = file.find(HNx::AsText(HNx::ToUtf16Bytes(L"Root Entry")));
    ASSERT_NE(root, file.npos);
    // Swaps the two four-byte fields, so the root's child turns into its right sibling and the
    // root has no child.
    std::swap_ranges(&file[root + kRightSibling], &file[root + kChild], &file[root + kChild]);
    EXPECT_FALSE(ReadCompoundFile(m_folder.Write(L"File.bin", file)));
}

TEST_F(CompoundFileTest, DamageIsRefusedOrHarmlessAndAlwaysQuiet)
{
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(5'000)));
    const std::string sound = m_folder.Read(L"File.bin");
    EXPECT_FALSE(ReadCompoundFile(m_folder.Path(L"Missing")));
    EXPECT_FALSE(ReadCompoundFile(m_folder.Path()));

    testing::internal::CaptureStderr();
    // Each cut takes away more than 512 bytes, a whole small sector, so it cannot pass as mere
    // missing padding.
    for (size_t size = 0; size + 512 < sound.size(); size += 300)
        EXPECT_FALSE(ReadCompoundFile(m_folder.Write(L"Short.bin", sound.substr(0, size)))) << size;
    // Damages each of the first 96 bytes, where the header keeps its fields, and after that one
    // byte in 37. The result is not checked, since a changed byte may lie in a stream's contents
    // or in unused space; the read must only return without printing anything.
    for (size_t position = 0; position < sound.size(); position += position < 96 ? 1 : 37)
    {
        std::string damaged = sound;
        damaged[position] ^= 0x7F;
        ReadCompoundFile(m_folder.Write(L"Damaged.bin", damaged));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

/// Bytes kept outside memory whose reading, part way through, refuses the process's writes for a while, as a disk does
/// that is full until another program frees some room.
class RefusingWritesWhileRead final : public ByteSource
{
public:
    static constexpr size_t kChunkCount = 8;
    static constexpr size_t kChunkSize = 1 << 20;

    uint64_t Size() const override { return kChunkCount * kChunkSize; }

    std::unique_ptr<ByteReader> Open() const override { return std::make_unique<Reader>(); }

private:
    class Reader final : public ByteReader
    {
    public:
        // Counts calls, not bytes: the third read starts the refusal and the fifth ends it. Writes
        // made in between fail and later ones succeed, so a writer that looked only at its last
        // write would miss the failure.
        bool Read(std::span<uint8_t> buffer) override
        {
            std::ranges::fill(buffer, 7);
            if (m_read == 2)
                m_fullDisk.emplace();
            else if (m_read == 4)
                m_fullDisk.reset();
            ++m_read;
            return true;
        }

    private:
        size_t m_read = 0;
        std::optional<FullDisk> m_fullDisk;
    };
};

TEST_F(CompoundFileTest, AWriteRefusedOnceFailsTheWriteWithTheSystemsReason)
{
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(10)));
    CompoundStorage tree = Tree(10);
    tree.heldStreams[L"Refusing"] = std::make_shared<RefusingWritesWhileRead>();

    // The refusal applies to the whole process, so a child takes it and the test runner can go on
    // writing.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const FileStatus written = WriteCompoundFile(m_path, tree);
        // EFBIG is the system's reason for the refused write, and it has to outlast the later
        // writes that succeed.
        _exit(written.ErrorNumber() == EFBIG ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
    EXPECT_TRUE(ReadCompoundFile(m_path) == Tree(10));
}

} // namespace

TEST_F(CompoundFileTest, HeldStreamsAreCheckedThenReadFromTheFileAndWrittenAsTheyWere)
{
    using namespace std::string_literals;
    // As long as the chain of its sectors.
    const CompoundStorage tree = Tree(733 * 4096);
    ASSERT_TRUE(WriteCompoundFile(m_path, tree));
    const std::string written = m_folder.Read(L"File.bin");
    // Also names the storage Outer, to show that a storage is read at once even when the predicate
    // picks it.
    const auto isHeld = [](const std::wstring& name) { return name == L"Größe" || name == L"Outer"; };

    const auto held = HeldCompoundFile(m_path).Read({}, isHeld);
    ASSERT_TRUE(held);
    // Small streams are read all the same.
    EXPECT_EQ(held->heldStreams.size(), 1U);
    EXPECT_TRUE(held->storages == tree.storages);
    const std::shared_ptr<const ByteSource> large = held->heldStreams.at(L"Größe");
    Bytes contents(large->Size());
    ASSERT_TRUE(large->Open()->Read(contents));
    EXPECT_EQ(contents, tree.streams.at(L"Größe"));

    // The held file is read whatever has become of its name.
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(10)));
    ASSERT_TRUE(WriteCompoundFile(m_folder.Path(L"Again.bin"), *held));
    EXPECT_EQ(m_folder.Read(L"Again.bin"), written);

    // A stream that claims more than its chain of sectors holds is refused before anything reads it.
    std::string damaged = written;
    // The name in UTF-16, low byte first. The suffix s keeps the zero bytes, at which a plain
    // literal would end.
    const std::string name = "G\0r\0\xF6\0\xDF\0e\0"s;
    constexpr size_t kSizeInEntry = 120;
    const size_t entry = damaged.find(name);
    ASSERT_NE(entry, std::string::npos);
    // The size 733 * 4096 is 3,002,368, whose lowest byte is 0, so this claims one byte more. The
    // sectors are filled exactly and have no slack to hide it.
    damaged[entry + kSizeInEntry] += 1;
    m_folder.Write(L"Damaged.bin", damaged);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(HeldCompoundFile(m_folder.Path(L"Damaged.bin")).Read({}, isHeld));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CompoundFileTest, AHeldFileIsReadWholeWhereItsDescriptorCannotBeReopened)
{
    if (!MayMountPrivately("/proc"))
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    const CompoundStorage tree = Tree(733 * 4096);
    ASSERT_TRUE(WriteCompoundFile(m_path, tree));
    const auto isHeld = [](const std::wstring& name) { return name == L"Größe"; };

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Hides the process's view of its descriptors, as a sandbox without /proc does.
        if (!MountPrivately("/proc"))
            _exit(EXIT_FAILURE);
        const auto held = HeldCompoundFile(m_path).Read({}, isHeld);
        Bytes large;
        // Either outcome is accepted, a stream that is still held or one already read into memory,
        // as long as its bytes are right. A failed read leaves the buffer empty, which cannot
        // equal the expected stream.
        if (held && held->heldStreams.contains(L"Größe"))
        {
            const std::shared_ptr<const ByteSource> source = held->heldStreams.at(L"Größe");
            const std::unique_ptr<ByteReader> reader = source->Open();
            large.resize(source->Size());
            if (!reader || !reader->Read(large))
                large.clear();
        }
        else if (held && held->streams.contains(L"Größe"))
        {
            large = held->streams.at(L"Größe");
        }
        _exit(large == tree.streams.at(L"Größe") ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
}

TEST_F(CompoundFileTest, AHeldStreamIsReadAfterTheFileHasBeenClosedToThisProcess)
{
    // An exit code apart from success and failure, which the parent turns into a skipped test.
    constexpr int kCannotShow = 2;
    const CompoundStorage tree = Tree(733 * 4096);
    ASSERT_TRUE(WriteCompoundFile(m_path, tree));
    const auto isHeld = [](const std::wstring& name) { return name == L"Größe"; };

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Root reads whatever the permissions say, so it gives up its rights once it holds the file.
        constexpr uid_t kNobody = 65534;
        const std::string path = HNx::NativePath(m_path);
        const auto held = HeldCompoundFile(m_path).Read({}, isHeld);
        // The order matters: the file is held while it can still be opened, and its permissions go
        // before the rights do, since another user could not change them. Setting the real,
        // effective and saved ids together leaves no way back to root.
        if (!held || !held->heldStreams.contains(L"Größe") || chmod(path.c_str(), 0) != 0 ||
            (geteuid() == 0 && setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(EXIT_FAILURE);
        if (access(path.c_str(), R_OK) == 0)
            _exit(kCannotShow);
        const std::shared_ptr<const ByteSource> source = held->heldStreams.at(L"Größe");
        const std::unique_ptr<ByteReader> reader = source->Open();
        Bytes large(source->Size());
        _exit(reader && reader->Read(large) && large == tree.streams.at(L"Größe") ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotShow)
        GTEST_SKIP() << "This process reads the file whatever its permissions say.";
    EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS);
}

TEST_F(CompoundFileTest, AHeldFileRewrittenInPlaceIsStillReadAsItWasHeld)
{
    const auto isHeld = [](const std::wstring& name) { return name == L"Größe"; };
    const CompoundStorage tree = Tree(733 * 4096);
    ASSERT_TRUE(WriteCompoundFile(m_path, tree));
    const HeldCompoundFile file(m_path);
    const auto held = file.Read({}, isHeld);
    ASSERT_TRUE(held && held->heldStreams.contains(L"Größe"));
    // A stream being read as the file is rewritten.
    const std::unique_ptr<ByteReader> reading = held->heldStreams.at(L"Größe")->Open();
    Bytes read(4096);
    // Reads only the first 4,096 bytes, so the rewrite below happens in the middle of the stream.
    ASSERT_TRUE(reading && reading->Read(read));

    // Other bytes of the same length, written over the file rather than in a new one.
    CompoundStorage other = Tree(733 * 4096);
    other.streams.at(L"Größe").assign(733 * 4096, 8);
    ASSERT_TRUE(WriteCompoundFile(m_folder.Path(L"Other.bin"), other));
    const std::string otherBytes = m_folder.Read(L"Other.bin");
    ASSERT_EQ(otherBytes.size(), m_folder.Read(L"File.bin").size());
    {
        // Opening for reading as well as writing keeps the file from being truncated, so the bytes
        // change in the same file that was held.
        std::ofstream overwrite(HNx::NativePath(m_path), std::ios::binary | std::ios::in | std::ios::out);
        overwrite.write(otherBytes.data(), static_cast<std::streamsize>(otherBytes.size()));
        ASSERT_TRUE(overwrite.flush());
    }

    // The remaining 2,998,272 bytes must still be 7; an 8 among them would come from the rewritten
    // file.
    Bytes rest(733 * 4096 - read.size());
    ASSERT_TRUE(reading->Read(rest));
    EXPECT_EQ(rest, Bytes(rest.size(), 7));
    Bytes whole(733 * 4096);
    ASSERT_TRUE(held->heldStreams.at(L"Größe")->Open()->Read(whole));
    EXPECT_EQ(whole, tree.streams.at(L"Größe"));
    EXPECT_TRUE(file.Read() == tree);
}

TEST_F(CompoundFileTest, AHeldFileIsACopyThatItsDescriptorCanOnlyRead)
{
    namespace fs = std::filesystem;
    // Descriptors of files without a name: what a child process would share with this one.
    const auto copies = [] {
        std::vector<int> descriptors;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error))
        {
            // Linux appends this mark to the link of a descriptor whose file has no name any more.
            if (fs::read_symlink(entry.path(), error).native().ends_with(" (deleted)"))
                descriptors.push_back(std::stoi(entry.path().filename()));
        }
        return descriptors;
    };
    ASSERT_TRUE(WriteCompoundFile(m_path, Tree(733 * 4096)));
    const std::vector<int> before = copies();
    const HeldCompoundFile file(m_path);
    ASSERT_TRUE(file);
    std::vector<int> held = copies();
    // Leaves just the descriptors that holding the file added, whatever the process had open
    // before.
    std::erase_if(held, [&](int descriptor) { return std::ranges::find(before, descriptor) != before.end(); });
    if (!fs::exists("/proc/self/fd"))
        GTEST_SKIP() << "This process cannot see its open files.";
    ASSERT_EQ(held.size(), 1U);
    EXPECT_EQ(fcntl(held[0], F_GETFL) & O_ACCMODE, O_RDONLY);
    // With the original gone, the tree can only come from the copy.
    ASSERT_TRUE(HNx::RemoveFile(m_path));
    EXPECT_TRUE(file.Read() == Tree(733 * 4096));
}
