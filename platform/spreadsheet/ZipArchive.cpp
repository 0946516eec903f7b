#include "platform/spreadsheet/ZipArchive.h"

#include "platform/os/Files.h"
#include "platform/storage/Gsf.h"
#include "platform/util/HNxString.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{

/// What the zip directory says of its entries. libgsf neither checks the checksums nor gives them out, and without them
/// a damaged digit would pass for a sound one. It also reads zeros where an entry's data runs out before the size that
/// the entry claims, so that size is held to what the entry's packed data can hold.
struct Directory
{
    std::set<uint32_t> checksums;
    std::map<std::string, uint64_t, std::less<>> mostUnpacked;
};

Directory ReadDirectory(std::string_view file)
{
    constexpr std::string_view kSignature = "PK\1\2";
    constexpr size_t kMethodOffset = 10;
    constexpr size_t kChecksumOffset = 16;
    constexpr size_t kPackedSizeOffset = 20;
    constexpr size_t kNameSizeOffset = 28;
    constexpr size_t kNameOffset = 46;
    constexpr uint16_t kStored = 0;
    // Deflate needs at least a bit or two for each run of 258 bytes.
    constexpr uint64_t kMostInflation = 1032;

    Directory directory;
    for (size_t at = file.find(kSignature); at != std::string_view::npos; at = file.find(kSignature, at + 1))
    {
        const char* record = file.data() + at;
        if (at + kChecksumOffset + sizeof(uint32_t) <= file.size())
            directory.checksums.insert(GSF_LE_GET_GUINT32(record + kChecksumOffset));
        if (at + kNameOffset > file.size())
            continue;
        const size_t nameSize = GSF_LE_GET_GUINT16(record + kNameSizeOffset);
        if (at + kNameOffset + nameSize > file.size())
            continue;

        const uint64_t packed = std::min<uint64_t>(GSF_LE_GET_GUINT32(record + kPackedSizeOffset), file.size());
        const uint64_t most = GSF_LE_GET_GUINT16(record + kMethodOffset) == kStored ? packed : packed * kMostInflation;
        uint64_t& listed = directory.mostUnpacked[std::string(file.substr(at + kNameOffset, nameSize))];
        listed = std::max(listed, most);
    }
    return directory;
}

} // namespace

struct ZipArchive::State
{
    GsfPtr<GsfInput> Find(std::string_view name) const
    {
        GsfPtr<GsfInput> entry(root ? GSF_INPUT(g_object_ref(root.get())) : nullptr);
        for (size_t start = 0; entry && start <= name.size();)
        {
            const size_t end = std::min(name.find('/', start), name.size());
            const std::string step(name.substr(start, end - start));
            entry.reset(gsf_infile_child_by_name(GSF_INFILE(entry.get()), step.c_str()));
            start = end + 1;
        }
        return entry;
    }

    Bytes file;
    GsfPtr<GsfInfile> root;
    Directory directory;
    size_t budget = kMaxUnpackedSize;
};

ZipArchive::ZipArchive(const std::wstring& path) : m_state(std::make_unique<State>())
{
    m_state->file = HNx::ReadFile(path).value_or(Bytes());
    if (m_state->file.empty())
        return;

    const GsfComplaints complaints;
    const GsfPtr<GsfInput> input(gsf_input_memory_new(m_state->file.data(), std::ssize(m_state->file), false));
    m_state->root.reset(gsf_infile_zip_new(input.get(), nullptr));
    m_state->directory = ReadDirectory(HNx::AsText(m_state->file));
}

ZipArchive::~ZipArchive() = default;

std::optional<Bytes> ZipArchive::Unpack(std::string_view name)
{
    const GsfComplaints complaints;
    const GsfPtr<GsfInput> entry = m_state->Find(name);
    if (!entry)
        return std::nullopt;

    const auto size = static_cast<size_t>(gsf_input_size(entry.get()));
    const auto listed = m_state->directory.mostUnpacked.find(name);
    if (size > m_state->budget || (listed != m_state->directory.mostUnpacked.end() && size > listed->second))
        return std::nullopt;
    m_state->budget -= size;

    // The size is only the file's claim, so the memory grows with what really unpacks.
    constexpr size_t kFirstStep = 1 << 20;
    Bytes content;
    while (content.size() < size)
    {
        const size_t start = content.size();
        content.resize(std::min(size, std::max(kFirstStep, 4 * start)));
        if (!gsf_input_read(entry.get(), content.size() - start, content.data() + start))
            return std::nullopt;
    }
    if (!m_state->directory.checksums.contains(crc32_z(0, content.data(), content.size())))
        return std::nullopt;
    return content;
}
