#include "platform/storage/CompoundFile.h"

#include "platform/os/Files.h"
#include "platform/storage/Gsf.h"
#include "platform/util/HNxString.h"
#include "platform/util/ScopeGuards.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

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

class TreeReader
{
public:
    explicit TreeReader(gsf_off_t fileSize) : m_budget(fileSize) {}

    bool Read(GsfInfile* source, CompoundStorage& storage, const CompoundEntryFilter& wanted, int depth)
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
            if (!child || storage.streams.contains(name) || storage.storages.contains(name))
                return false;
            const bool isStorage = gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
            if (isStorage ? !Read(GSF_INFILE(child.get()), storage.storages[name], {}, depth + 1)
                          : !ReadStream(child.get(), storage.streams[name]))
                return false;
        }
        return true;
    }

private:
    bool ReadStream(GsfInput* source, Bytes& contents)
    {
        const gsf_off_t size = gsf_input_size(source);
        if (size < 0 || size > m_budget)
            return false;
        m_budget -= size;
        contents.resize(static_cast<size_t>(size));
        return size == 0 || gsf_input_read(source, contents.size(), contents.data());
    }

    gsf_off_t m_budget; ///< The streams of a sound file cannot hold more than the file does.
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

bool WriteTree(GsfOutfile* target, const CompoundStorage& storage, int depth)
{
    if (depth > kMaxDepth || !gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(target), storage.clsid.ToBytes().data()))
        return false;
    for (const auto& [name, contents] : storage.streams)
    {
        const auto fill = [&contents = contents](GsfOutput* stream) {
            return contents.empty() || gsf_output_write(stream, contents.size(), contents.data());
        };
        if (storage.storages.contains(name) || !WriteEntry(target, name, false, fill))
            return false;
    }
    return std::ranges::all_of(storage.storages, [&](const auto& child) {
        return WriteEntry(target, child.first, true,
                          [&](GsfOutput* entry) { return WriteTree(GSF_OUTFILE(entry), child.second, depth + 1); });
    });
}

/// Checks the file that libgsf has written, and completes it.
bool CheckImage(int descriptor)
{
    struct stat info = {};
    if (fstat(descriptor, &info) != 0 || info.st_size <= 0)
        return false;
    const auto size = static_cast<size_t>(info.st_size);
    void* const mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
    if (mapped == MAP_FAILED)
        return false;
    const ScopeExit unmap([&] { munmap(mapped, size); });
    const GsfPtr<GsfInput> input(gsf_input_memory_new(static_cast<const guint8*>(mapped), info.st_size, false));
    const AllocationTable table(input.get());
    if (table.HasOverlongDirectory())
        return false;
    if (!table.LacksLastSector())
        return true;

    // With large sectors libgsf may list one more sector of the table than it writes. All of that one's entries are
    // free.
    static const Bytes freeSector(kLargeSectorSize, 0xFF);
    return pwrite(descriptor, freeSector.data(), freeSector.size(), info.st_size) == std::ssize(freeSector);
}

/// libgsf writes the file straight to the descriptor, through a stream of its own that leaves the descriptor open.
bool WriteImage(int descriptor, const CompoundStorage& root, const GsfComplaints& complaints)
{
    const int copy = dup(descriptor);
    const std::unique_ptr<FILE, int (*)(FILE*)> file(copy < 0 ? nullptr : fdopen(copy, "r+b"), fclose);
    if (!file)
    {
        if (copy >= 0)
            close(copy);
        return false;
    }
    constexpr size_t kBufferSize = 1 << 20;
    setvbuf(file.get(), nullptr, _IOFBF, kBufferSize);

    bool written = false;
    {
        const GsfPtr<GsfOutput> image(gsf_output_stdio_new_FILE("", file.get(), true));
        const GsfPtr<GsfOutfile> target(
            image ? gsf_outfile_msole_new_full(image.get(), SectorSizeFor(root), kMiniSectorSize) : nullptr);
        if (!target)
            return false;
        written = WriteTree(target.get(), root, 0);
        written = gsf_output_close(GSF_OUTPUT(target.get())) && written;
    }
    return written && !complaints.Heard() && fflush(file.get()) == 0 && CheckImage(descriptor);
}

/// Reads the file that libgsf opened. Its complaints are to be heard from before it opens the file.
std::optional<CompoundStorage> ReadOpened(GsfInput* file, const CompoundEntryFilter& wanted,
                                          const GsfComplaints& complaints)
{
    if (!file)
        return std::nullopt;
    if (const AllocationTable table(file); table.HasOverlongDirectory() || table.RootHasSiblings())
        return std::nullopt;
    const GsfPtr<GsfInfile> source(gsf_infile_msole_new(file, nullptr));
    CompoundStorage root;
    if (!source || !TreeReader(gsf_input_size(file)).Read(source.get(), root, wanted, 0) || complaints.Heard())
        return std::nullopt;
    return root;
}

} // namespace

std::optional<CompoundStorage> ReadCompoundFile(const std::wstring& path, const CompoundEntryFilter& wanted)
{
    if (!HNx::IsRegularFile(path))
        return std::nullopt;

    const GsfComplaints complaints;
    const GsfPtr<GsfInput> file(gsf_input_stdio_new(HNx::NativePath(path).c_str(), nullptr));
    return ReadOpened(file.get(), wanted, complaints);
}

HeldCompoundFile::HeldCompoundFile(const std::wstring& path)
    : m_descriptor(open(HNx::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
{}

HeldCompoundFile HeldCompoundFile::Adopting(int descriptor)
{
    HeldCompoundFile file;
    file.m_descriptor = descriptor;
    return file;
}

HeldCompoundFile::HeldCompoundFile(HeldCompoundFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{}

HeldCompoundFile& HeldCompoundFile::operator=(HeldCompoundFile&& other) noexcept
{
    if (this != &other)
    {
        if (*this)
            close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

HeldCompoundFile::~HeldCompoundFile()
{
    if (*this)
        close(m_descriptor);
}

std::optional<CompoundStorage> HeldCompoundFile::Read(const CompoundEntryFilter& wanted) const
{
    struct stat info = {};
    if (!*this || fstat(m_descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;

    // A descriptor of its own, since libgsf closes the one that it reads.
    const int copy = fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
    FILE* const stream = copy < 0 ? nullptr : fdopen(copy, "rb");
    if (!stream)
    {
        if (copy >= 0)
            close(copy);
        return std::nullopt;
    }
    const GsfComplaints complaints;
    const GsfPtr<GsfInput> file(gsf_input_stdio_new_FILE("", stream, false));
    if (!file)
        fclose(stream);
    return ReadOpened(file.get(), wanted, complaints);
}

bool WriteCompoundFile(const std::wstring& path, const CompoundStorage& root, HeldCompoundFile* written)
{
    const GsfComplaints complaints;
    HeldCompoundFile replacement;
    const bool saved = static_cast<bool>(HNx::SaveFileBy(path, [&](int descriptor) {
        if (!WriteImage(descriptor, root, complaints))
            return FileStatus(EIO);
        if (written)
            replacement = HeldCompoundFile::Adopting(fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
        return FileStatus(written && !replacement ? errno : 0);
    }));
    if (saved && written)
        *written = std::move(replacement);
    return saved;
}
