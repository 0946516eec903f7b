#include "platform/spreadsheet/ZipArchive.h"

#include "platform/os/Files.h"
#include "platform/storage/Gsf.h"
#include "platform/util/HNxString.h"

#include <zlib.h>

#include <algorithm>
#include <set>

namespace
{

/// The checksum of every record of the zip directory. libgsf neither checks them nor gives them out, and without them
/// a damaged digit would pass for a sound one.
std::set<uint32_t> ListedChecksums(std::string_view file)
{
    constexpr std::string_view kSignature = "PK\1\2";
    constexpr size_t kChecksumOffset = 16;

    std::set<uint32_t> checksums;
    for (size_t at = file.find(kSignature); at != std::string_view::npos; at = file.find(kSignature, at + 1))
    {
        if (at + kChecksumOffset + sizeof(uint32_t) <= file.size())
            checksums.insert(GSF_LE_GET_GUINT32(file.data() + at + kChecksumOffset));
    }
    return checksums;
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
    std::set<uint32_t> checksums;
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
    m_state->checksums = ListedChecksums(HNx::AsText(m_state->file));
}

ZipArchive::~ZipArchive() = default;

std::optional<Bytes> ZipArchive::Unpack(std::string_view name)
{
    const GsfComplaints complaints;
    const GsfPtr<GsfInput> entry = m_state->Find(name);
    if (!entry)
        return std::nullopt;

    const auto size = static_cast<size_t>(gsf_input_size(entry.get()));
    if (size > m_state->budget)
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
    if (!m_state->checksums.contains(crc32_z(0, content.data(), content.size())))
        return std::nullopt;
    return content;
}
