#include "platform/storage/CompoundFile.h"

#include "platform/os/FileDescriptor.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/storage/Gsf.h"
#include "platform/storage/GsfDescriptorInput.h"
#include "platform/storage/GsfDescriptorOutput.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace
{

constexpr int kMaxDepth = 32;
constexpr size_t kMaxNameLength = 31;

// libgsf reads the directory by a recursion that can be as deep as the directory is long.
constexpr size_t kMaxEntries = 16384;
constexpr size_t kEntrySize = 128;

constexpr unsigned kSmallSectorSize = 512;
constexpr unsigned kLargeSectorSize = 4096;
constexpr unsigned kMiniSectorSize = 64;

/// As much of a file's allocation table as it takes to check what libgsf does not. What lies outside the file
/// reads as the end of a chain.
class AllocationTable
{
public:
    explicit AllocationTable(GsfInput* file) : m_file(file) {}

    bool HasOverlongDirectory() const
    {
        uint32_t sector = NumberAt(kFirstDirectorySector);
        for (size_t size = 0; IsInFile(sector); sector = NextAfter(sector))
        {
            size += m_sectorSize;
            if (size > kMaxEntries * kEntrySize)
                return true;
        }
        return false;
    }

    /// libgsf would read them, and never free them.
    bool RootHasSiblings() const
    {
        const uint64_t root = OffsetOf(NumberAt(kFirstDirectorySector));
        return NumberAt(root + kLeftSibling) != kNoEntry || NumberAt(root + kRightSibling) != kNoEntry;
    }

    bool LacksLastSector() const { return !IsInFile(TableSector(NumberAt(kTableSectorCount) - 1)); }

private:
    static constexpr uint64_t kSectorShift = 30;
    static constexpr uint64_t kTableSectorCount = 44;
    static constexpr uint64_t kFirstDirectorySector = 48;
    static constexpr uint64_t kFirstListSector = 68;
    static constexpr uint64_t kListInHeader = 76;
    static constexpr uint64_t kLeftSibling = 68;
    static constexpr uint64_t kRightSibling = 72;
    static constexpr uint32_t kNoEntry = 0xFFFFFFFF;
    static constexpr uint32_t kListedInHeader = 109;
    static constexpr uint32_t kLeastShift = 6;
    static constexpr uint32_t kGreatestShift = 30;
    static constexpr uint32_t kEndOfChain = 0xFFFFFFFE;

    uint32_t NumberAt(uint64_t offset) const
    {
        const bool found = !gsf_input_seek(m_file, static_cast<gsf_off_t>(offset), G_SEEK_SET);
        const uint8_t* bytes = found ? gsf_input_read(m_file, sizeof(uint32_t), nullptr) : nullptr;
        return bytes ? GSF_LE_GET_GUINT32(bytes) : kEndOfChain;
    }

    uint64_t OffsetOf(uint32_t sector) const { return (uint64_t{sector} + 1) * m_sectorSize; }
    bool IsInFile(uint32_t sector) const { return OffsetOf(sector) < static_cast<uint64_t>(gsf_input_size(m_file)); }
    uint32_t NumberIn(uint32_t sector, uint32_t index) const
    {
        return NumberAt(OffsetOf(sector) + index * sizeof index);
    }
    uint32_t NextAfter(uint32_t sector) const
    {
        return NumberIn(TableSector(sector / m_perSector), sector % m_perSector);
    }

    uint32_t TableSector(uint32_t index) const
    {
        if (index < kListedInHeader)
            return NumberAt(kListInHeader + index * sizeof index);
        const uint32_t listed = m_perSector - 1;
        uint32_t list = NumberAt(kFirstListSector);
        for (index -= kListedInHeader; index >= listed; index -= listed)
            list = NumberIn(list, listed);
        return NumberIn(list, index);
    }

    GsfInput* m_file;
    uint32_t m_sectorSize = 1U << std::clamp(NumberAt(kSectorShift) & UINT16_MAX, kLeastShift, kGreatestShift);
    uint32_t m_perSector = m_sectorSize / sizeof(uint32_t);
};

size_t ContentSize(const CompoundStorage& storage)
{
    size_t size = 0;
    for (const auto& [name, contents] : storage.streams)
        size += contents.size();
    for (const auto& [name, contents] : storage.heldStreams)
        size += contents->Size();
    for (const auto& [name, child] : storage.storages)
        size += ContentSize(child);
    return size;
}

// With large sectors a big file has a small allocation table, and so opens quickly. libgsf cannot write such a file
// once the list of the table's sectors outgrows the header.
unsigned SectorSizeFor(const CompoundStorage& root)
{
    constexpr size_t kBigFile = 1 << 20;
    constexpr size_t kTooBigForHeader = 256 << 20;
    const size_t size = ContentSize(root);
    return size >= kBigFile && size < kTooBigForHeader ? kLargeSectorSize : kSmallSectorSize;
}

/// What a large stream is read and written in.
constexpr size_t kChunkSize = 1 << 20;

/// Streams smaller than this lie among the small blocks, and are read with the file's directory.
constexpr gsf_off_t kLeastHeldStream = 4096;

/// Opens a file that libgsf can read, having checked what it does not. Its complaints are to be heard from before it
/// opens the file.
GsfPtr<GsfInfile> OpenChecked(GsfInput* file)
{
    if (!file)
        return nullptr;
    if (const AllocationTable table(file); table.HasOverlongDirectory() || table.RootHasSiblings())
        return nullptr;
    return GsfPtr<GsfInfile>(gsf_infile_msole_new(file, nullptr));
}

} // namespace

/// What a held file is read from: a copy that no other program can reach, or the same bytes in memory.
struct HeldImage
{
    FileInfo copied;     ///< Of the file, when it was copied.
    FileDescriptor copy; ///< When open, it has the bytes, and nothing is in memory.
    Bytes inMemory;

    /// Null when there is nothing to read.
    GsfPtr<GsfInput> Input() const
    {
        if (copy)
            return ReadingDescriptor(copy.Get());
        return GsfPtr<GsfInput>(
            inMemory.empty() ? nullptr
                             : gsf_input_memory_new(inMemory.data(), static_cast<gsf_off_t>(inMemory.size()), false));
    }
};

namespace
{

/// Copies what an open file holds into an unnamed file beside it, or else in the temporary folder, or else into memory.
/// @param changed tells whether the file changed meanwhile.
/// @return null when the file cannot be read, or changed.
std::shared_ptr<const HeldImage> ImageOf(int source, const std::wstring& path, bool& changed)
{
    changed = false;
    const std::optional<FileInfo> before = RegularFileInfo(source);
    if (!before)
        return nullptr;
    // A write that was under way as the file's state was taken would otherwise go on into the copy unseen.
    AwaitWriteUnderWay(source);
    const auto size = static_cast<uint64_t>(before->st_size);
    auto image = std::make_shared<HeldImage>();
    image->copied = *before;
    const std::wstring beside = HNx::FolderOf(path);
    for (const std::wstring& folder : {beside.empty() ? std::wstring(L".") : beside, HNx::GetTemporaryFolder()})
    {
        if (FileDescriptor copy = CreateUnnamedFile(folder); copy && CopyInto(source, copy.Get(), size))
        {
            // A child process that shares the copy's descriptor cannot write to it then, either.
            image->copy = ReadingOnly(std::move(copy));
            break;
        }
    }
    if (!image->copy)
    {
        image->inMemory.resize(static_cast<size_t>(size));
        if (!ReadAllAt(source, 0, image->inMemory))
            return nullptr;
    }
    const std::optional<FileInfo> after = RegularFileInfo(source);
    changed = !after || !IsUntouched(*before, *after);
    return changed ? nullptr : image;
}

} // namespace

/// A held file's image, which the file and the streams left in it share, and which may move into memory while they
/// last.
class HeldFile
{
public:
    explicit HeldFile(std::shared_ptr<const HeldImage> image) : m_image(std::move(image)) {}

    /// What a reader keeps while it reads, whatever becomes of the held file meanwhile.
    std::shared_ptr<const HeldImage> Image() const { return m_image; }

    bool MoveIntoMemory()
    {
        const std::optional<FileInfo> info = m_image->copy.RegularFileInfo();
        if (!info)
            return false;
        auto image = std::make_shared<HeldImage>();
        image->copied = m_image->copied;
        image->inMemory.resize(static_cast<size_t>(info->st_size));
        if (!ReadAllAt(m_image->copy.Get(), 0, image->inMemory))
            return false;
        m_image = std::move(image);
        return true;
    }

    /// Keeps the file that was copied open until LetCopiedFileGo.
    void KeepCopiedFile(FileDescriptor file) { m_copiedFile = std::move(file); }

    /// Whether the file that was copied, where it was kept, is unchanged since.
    bool LetCopiedFileGo()
    {
        const FileDescriptor file = std::move(m_copiedFile);
        const std::optional<FileInfo> now = file.RegularFileInfo();
        return !file || (now && IsUntouched(m_image->copied, *now));
    }

private:
    std::shared_ptr<const HeldImage> m_image;
    FileDescriptor m_copiedFile;
};

namespace
{

/// Reads a stream of a held file in order, through libgsf.
class HeldStreamReader final : public ByteReader
{
public:
    explicit HeldStreamReader(std::shared_ptr<const HeldImage> image) : m_image(std::move(image)) {}

    bool Open(const std::vector<std::string>& path, uint64_t size)
    {
        const GsfComplaints complaints;
        m_file = m_image->Input();
        m_root = OpenChecked(m_file.get());
        GsfInfile* parent = m_root.get();
        for (const std::string& name : path)
        {
            if (!parent)
                return false;
            GsfInput* child = gsf_infile_child_by_name(parent, name.c_str());
            if (!child)
                return false;
            m_entries.emplace_back(child);
            parent = GSF_IS_INFILE(child) ? GSF_INFILE(child) : nullptr;
        }
        return !m_entries.empty() && gsf_input_size(m_entries.back().get()) == static_cast<gsf_off_t>(size) &&
               !complaints.Heard();
    }

    bool Read(std::span<uint8_t> buffer) override
    {
        const GsfComplaints complaints;
        return buffer.empty() ||
               (gsf_input_read(m_entries.back().get(), buffer.size(), buffer.data()) && !complaints.Heard());
    }

private:
    const std::shared_ptr<const HeldImage> m_image; ///< Kept while the inputs below read it.
    GsfPtr<GsfInput> m_file;
    GsfPtr<GsfInfile> m_root;
    std::vector<GsfPtr<GsfInput>> m_entries; ///< The storages on the way to the stream, and the stream.
};

/// A stream that has been checked and left in a held file.
class HeldStream final : public ByteSource
{
public:
    using File = std::shared_ptr<const HeldFile>;

    HeldStream(File file, std::vector<std::string> path, uint64_t size)
        : m_file(std::move(file)), m_path(std::move(path)), m_size(size)
    {}

    uint64_t Size() const override { return m_size; }

    std::unique_ptr<ByteReader> Open() const override
    {
        auto reader = std::make_unique<HeldStreamReader>(m_file->Image());
        return reader->Open(m_path, m_size) ? std::move(reader) : nullptr;
    }

private:
    const File m_file;
    const std::vector<std::string> m_path; ///< Of the stream's storages and the stream, as libgsf names them.
    const uint64_t m_size;
};

class TreeReader
{
public:
    TreeReader(gsf_off_t fileSize, HeldStream::File heldFile) : m_budget(fileSize), m_heldFile(std::move(heldFile)) {}

    /// @param held whether the large streams are left in the held file.
    bool Read(GsfInfile* source, CompoundStorage& storage, const CompoundEntryFilter& wanted,
              const CompoundEntryFilter& held, int depth, bool isHeld)
    {
        HNxGUID::StoredBytes clsid{};
        if (depth > kMaxDepth || !gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(source), clsid.data()))
            return false;
        storage.clsid = HNxGUID::FromBytes(clsid);

        const int count = gsf_infile_num_children(source);
        for (int index = 0; index < count; ++index)
        {
            const char* storedName = gsf_infile_name_by_index(source, index);
            if (!storedName)
                return false;
            const std::wstring name = HNx::MakeWideString(storedName);
            if (wanted && !wanted(name))
                continue;
            const GsfPtr<GsfInput> child(gsf_infile_child_by_index(source, index));
            if (!child || storage.streams.contains(name) || storage.heldStreams.contains(name) ||
                storage.storages.contains(name))
                return false;
            const bool isStorage = gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
            const bool isChildHeld = isHeld || (depth == 0 && held && m_heldFile && held(name));
            m_path.emplace_back(storedName);
            const bool isRead =
                isStorage ? Read(GSF_INFILE(child.get()), storage.storages[name], {}, {}, depth + 1, isChildHeld)
                          : ReadStream(child.get(), storage, name, isChildHeld);
            m_path.pop_back();
            if (!isRead)
                return false;
        }
        return true;
    }

private:
    bool ReadStream(GsfInput* source, CompoundStorage& storage, const std::wstring& name, bool isHeld)
    {
        const gsf_off_t size = gsf_input_size(source);
        if (size < 0 || size > m_budget)
            return false;
        m_budget -= size;
        if (isHeld && size >= kLeastHeldStream)
        {
            storage.heldStreams[name] = std::make_shared<HeldStream>(m_heldFile, m_path, size);
            return CanReadWhole(source, size);
        }
        Bytes& contents = storage.streams[name];
        contents.resize(static_cast<size_t>(size));
        return size == 0 || gsf_input_read(source, contents.size(), contents.data());
    }

    /// Reads the stream as if to keep it, a chunk at a time. Where the chunk's sectors follow each other, it is enough
    /// to know that they lie in the image, which no other program can change.
    bool CanReadWhole(GsfInput* source, gsf_off_t size)
    {
        const SkimmedReads skimmed;
        m_chunk.resize(static_cast<size_t>(std::min<gsf_off_t>(size, kChunkSize)));
        for (gsf_off_t left = size; left > 0;)
        {
            const auto chunk = static_cast<size_t>(std::min<gsf_off_t>(left, kChunkSize));
            if (!gsf_input_read(source, chunk, m_chunk.data()))
                return false;
            left -= static_cast<gsf_off_t>(chunk);
        }
        return true;
    }

    gsf_off_t m_budget; ///< The streams of a sound file cannot hold more than the file does.
    const HeldStream::File m_heldFile;
    std::vector<std::string> m_path; ///< Of the entry being read.
    Bytes m_chunk;
};

bool IsUsableName(const std::wstring& name)
{
    return !name.empty() && HNx::ToUtf16(name).size() <= kMaxNameLength && name.find(L'\0') == std::wstring::npos;
}

template <class Fill>
bool WriteEntry(GsfOutfile* parent, const std::wstring& name, bool isStorage, Fill fill)
{
    if (!IsUsableName(name))
        return false;
    const GsfPtr<GsfOutput> entry(gsf_outfile_new_child(parent, HNx::MakeNarrowString(name).c_str(), isStorage));
    if (!entry)
        return false;
    const bool filled = fill(entry.get());
    return gsf_output_close(entry.get()) && filled;
}

bool WriteHeld(GsfOutput* stream, const ByteSource& contents)
{
    uint64_t left = contents.Size();
    if (left == 0)
        return true;
    const std::unique_ptr<ByteReader> reader = contents.Open();
    Bytes chunk(static_cast<size_t>(std::min<uint64_t>(left, kChunkSize)));
    for (; reader && left > 0; left -= chunk.size())
    {
        chunk.resize(static_cast<size_t>(std::min<uint64_t>(left, chunk.size())));
        if (!reader->Read(chunk) || !gsf_output_write(stream, chunk.size(), chunk.data()))
            return false;
    }
    return left == 0;
}

/// Writes the streams in the order of their names, wherever their bytes are.
bool WriteStreams(GsfOutfile* target, const CompoundStorage& storage)
{
    auto inMemory = storage.streams.begin();
    auto held = storage.heldStreams.begin();
    while (inMemory != storage.streams.end() || held != storage.heldStreams.end())
    {
        const bool isHeld =
            inMemory == storage.streams.end() || (held != storage.heldStreams.end() && held->first <= inMemory->first);
        const std::wstring& name = isHeld ? held->first : inMemory->first;
        const auto fill = [&](GsfOutput* stream) {
            if (isHeld)
                return WriteHeld(stream, *held->second);
            return inMemory->second.empty() ||
                   gsf_output_write(stream, inMemory->second.size(), inMemory->second.data());
        };
        if (storage.storages.contains(name) || (isHeld && storage.streams.contains(name)) ||
            !WriteEntry(target, name, false, fill))
            return false;
        if (isHeld)
            ++held;
        else
            ++inMemory;
    }
    return true;
}

bool WriteTree(GsfOutfile* target, const CompoundStorage& storage, int depth)
{
    if (depth > kMaxDepth || !gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(target), storage.clsid.ToBytes().data()))
        return false;
    if (!WriteStreams(target, storage))
        return false;
    return std::ranges::all_of(storage.storages, [&](const auto& child) {
        return WriteEntry(target, child.first, true,
                          [&](GsfOutput* entry) { return WriteTree(GSF_OUTFILE(entry), child.second, depth + 1); });
    });
}

/// Checks the file that libgsf has written, and completes it.
bool CheckImage(int descriptor)
{
    const GsfPtr<GsfInput> input = ReadingDescriptor(descriptor);
    if (!input || gsf_input_size(input.get()) <= 0)
        return false;
    const AllocationTable table(input.get());
    if (table.HasOverlongDirectory())
        return false;
    if (!table.LacksLastSector())
        return true;

    // With large sectors libgsf may list one more sector of the table than it writes. All of that one's entries are
    // free.
    static const Bytes freeSector(kLargeSectorSize, 0xFF);
    return WriteAllAt(descriptor, static_cast<uint64_t>(gsf_input_size(input.get())), freeSector);
}

/// libgsf writes the file straight to the descriptor, through an output of our own that sees every write fail that
/// libgsf does not check.
FileStatus WriteImage(int descriptor, const CompoundStorage& root, const GsfComplaints& complaints)
{
    const GsfPtr<GsfOutput> image = WritingDescriptor(descriptor);
    bool written = false;
    {
        const GsfPtr<GsfOutfile> target(gsf_outfile_msole_new_full(image.get(), SectorSizeFor(root), kMiniSectorSize));
        if (!target)
            return FileStatus(EIO);
        written = WriteTree(target.get(), root, 0);
        written = gsf_output_close(GSF_OUTPUT(target.get())) && written;
    }
    written = (gsf_output_is_closed(image.get()) || gsf_output_close(image.get())) && written;
    if (const int failure = FirstWriteFailure(image.get()))
        return FileStatus(failure);
    if (!written || complaints.Heard())
        return FileStatus(EIO);
    return FileStatus(CheckImage(descriptor) ? 0 : EIO);
}

/// Reads the file that libgsf opened. Its complaints are to be heard from before it opens the file.
/// @param heldFile the held file that it reads, when streams may be left in it.
std::optional<CompoundStorage> ReadOpened(GsfInput* file, const CompoundEntryFilter& wanted,
                                          const CompoundEntryFilter& held, HeldStream::File heldFile,
                                          const GsfComplaints& complaints)
{
    const GsfPtr<GsfInfile> source = OpenChecked(file);
    CompoundStorage root;
    if (!source ||
        !TreeReader(gsf_input_size(file), std::move(heldFile)).Read(source.get(), root, wanted, held, 0, false) ||
        complaints.Heard())
        return std::nullopt;
    return root;
}

std::vector<std::string> PathTo(std::vector<std::string> storage, const std::wstring& name)
{
    storage.push_back(HNx::MakeNarrowString(name));
    return storage;
}

/// Lets the storage's held streams be read from the file, which holds the storage at the path.
void HoldIn(CompoundStorage& storage, const HeldStream::File& file, const std::vector<std::string>& path)
{
    for (auto& [name, source] : storage.heldStreams)
        source = std::make_shared<HeldStream>(file, PathTo(path, name), source->Size());
    for (auto& [name, child] : storage.storages)
        HoldIn(child, file, PathTo(path, name));
}

} // namespace

std::optional<CompoundStorage> ReadCompoundFile(const std::wstring& path, const CompoundEntryFilter& wanted)
{
    if (!HNx::IsRegularFile(path))
        return std::nullopt;

    const GsfComplaints complaints;
    const GsfPtr<GsfInput> file(gsf_input_stdio_new(HNx::NativePath(path).c_str(), nullptr));
    return ReadOpened(file.get(), wanted, {}, nullptr, complaints);
}

HeldCompoundFile::HeldCompoundFile(const std::wstring& path)
{
    FileDescriptor file(HNx::NativePath(path), O_RDONLY);
    *this = Copying(file.Get(), path);
    if (m_file)
        m_file->KeepCopiedFile(std::move(file));
}

HeldCompoundFile HeldCompoundFile::Copying(int descriptor, const std::wstring& path)
{
    HeldCompoundFile file;
    if (std::shared_ptr<const HeldImage> image = ImageOf(descriptor, path, file.m_wasChanging))
        file.m_file = std::make_shared<HeldFile>(std::move(image));
    return file;
}

std::optional<CompoundStorage> HeldCompoundFile::Read(const CompoundEntryFilter& wanted,
                                                      const CompoundEntryFilter& held) const
{
    if (!*this)
        return std::nullopt;

    const std::shared_ptr<const HeldImage> image = m_file->Image();
    const GsfComplaints complaints;
    const GsfPtr<GsfInput> file = image->Input();
    return ReadOpened(file.get(), wanted, held, m_file, complaints);
}

void HeldCompoundFile::HoldStreamsOf(CompoundStorage& written) const
{
    if (*this)
        HoldIn(written, m_file, {});
}

bool HeldCompoundFile::IsAsCopied()
{
    return *this && m_file->LetCopiedFileGo();
}

bool HeldCompoundFile::MoveIntoMemory()
{
    return *this && m_file->MoveIntoMemory();
}

FileStatus WriteCompoundFile(const std::wstring& path, const CompoundStorage& root, HeldCompoundFile* written)
{
    const GsfComplaints complaints;
    HeldCompoundFile copy;
    const FileStatus saved = HNx::SaveFileBy(path, [&](int descriptor) {
        if (const FileStatus imaged = WriteImage(descriptor, root, complaints); !imaged)
            return imaged;
        if (written)
            copy = HeldCompoundFile::Copying(descriptor, path);
        return FileStatus(written && !copy ? EIO : 0);
    });
    if (saved && written)
        *written = std::move(copy);
    return saved;
}
