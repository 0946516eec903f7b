#include "platform/storage/CompoundFile.h"

#include "platform/os/Files.h"
#include "platform/storage/Gsf.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace
{
constexpr int kMaxDepth = 32;
constexpr size_t kMaxNameLength = 31;

// With large sectors a big file has a small allocation table, and so opens quickly.
constexpr unsigned kSectorSize = 512;
constexpr unsigned kMiniSectorSize = 64;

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

template <typename Fill>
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
        const auto fill = [&contents](GsfOutput* stream) {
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
} // namespace

std::optional<CompoundStorage> ReadCompoundFile(const std::wstring& path, const CompoundEntryFilter& wanted)
{
    if (!HNx::IsRegularFile(path))
        return std::nullopt;

    const GsfComplaints complaints;
    const GsfPtr<GsfInput> file(gsf_input_stdio_new(HNx::NativePath(path).c_str(), nullptr));
    if (!file)
        return std::nullopt;
    const GsfPtr<GsfInfile> source(gsf_infile_msole_new(file.get(), nullptr));
    CompoundStorage root;
    if (!source || !TreeReader(gsf_input_size(file.get())).Read(source.get(), root, wanted, 0) || complaints.Heard())
        return std::nullopt;
    return root;
}

bool WriteCompoundFile(const std::wstring& path, const CompoundStorage& root)
{
    const GsfComplaints complaints;
    const GsfPtr<GsfOutput> image(gsf_output_memory_new());
    const GsfPtr<GsfOutfile> target(gsf_outfile_msole_new_full(image.get(), kSectorSize, kMiniSectorSize));
    if (!target)
        return false;
    const bool written = WriteTree(target.get(), root, 0);
    if (!gsf_output_close(GSF_OUTPUT(target.get())) || !written || complaints.Heard())
        return false;

    const uint8_t* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(image.get()));
    return static_cast<bool>(HNx::SaveFile(path, ByteView(bytes, static_cast<size_t>(gsf_output_size(image.get())))));
}
