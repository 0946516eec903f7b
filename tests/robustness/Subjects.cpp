#include "tests/robustness/Subjects.h"

#include "host/SampleErrorNotice.h"
#include "platform/util/HNxResult.h"
#include "platform/util/HNxString.h"

#include <stdexcept>

namespace
{

constexpr KnownReader kAllReaders[] = {
    {"DocumentFile", DocumentFile},
    {"SegmentStream", SegmentStream},
    {"PropertySet", PropertySet},
    {"StyleLibrary", StyleLibrary},
    {"ExportFile", ExportFile},
    {"PatternFile", PatternFile},
    {"FinishFile", FinishFile},
    {"PropertyMapFile", PropertyMapFile},
    {"AssetLibraryFile", AssetLibraryFile},
    {"AssetBlob", AssetBlob},
    {"AssetText", AssetText},
    {"SnapshotXml", SnapshotXml},
    {"ImageHeader", ImageHeader},
    {"NamingKey", NamingKey},
    {"Formula", Formula},
    {"XmlWorkbook", XmlWorkbook},
    {"BinaryWorkbook", BinaryWorkbook},
};

/// In the order of the storage's map, those of a storage before those below it.
template <class Storage, class Stream>
void ListStreams(Storage& storage, const CompoundEntryFilter& wanted, std::vector<Stream*>& streams)
{
    for (auto& [name, content] : storage.streams)
    {
        if (!wanted || wanted(name))
            streams.push_back(&content);
    }
    for (auto& [name, child] : storage.storages)
        ListStreams(child, wanted, streams);
}

std::vector<const Bytes*> StreamsOf(const CompoundStorage& file, const CompoundEntryFilter& wanted)
{
    std::vector<const Bytes*> streams;
    ListStreams(file, wanted, streams);
    return streams;
}

} // namespace

const std::span<const KnownReader> kReaders = kAllReaders;

const KnownReader* FindReader(std::string_view name)
{
    for (const KnownReader& reader : kReaders)
    {
        if (reader.name == name)
            return &reader;
    }
    return nullptr;
}

std::string FuzzInputOf(const Reader& reader, size_t sample)
{
    const std::string choice = reader.samples.size() > 1 ? std::string(1, static_cast<char>(sample)) : "";
    return choice + reader.samples.at(sample);
}

bool ReadFuzzInput(const Reader& reader, std::string_view data)
{
    // Any input but the first is damaged, and makes the mutator choose.
    constexpr uint32_t kDamagedInput = 1;
    Mutator chooser(static_cast<uint32_t>(std::hash<std::string_view>()(data)), kDamagedInput);
    Input input;
    if (reader.samples.size() > 1 && !data.empty())
    {
        input.sample = static_cast<uint8_t>(data.front()) % reader.samples.size();
        data.remove_prefix(1);
    }
    input.bytes = data;
    return reader.read(input, chooser);
}

std::function<Input(Mutator&)> DamageOneOf(std::vector<std::string> samples,
                                           std::string (Mutator::*damage)(std::string))
{
    return [samples = std::move(samples), damage](Mutator& mutator) {
        const size_t sample = mutator.Below(samples.size());
        return Input{sample, (mutator.*damage)(samples[sample])};
    };
}

bool ShowingErrors(SampleHost& host, const std::function<bool()>& reading)
{
    const bool isAccepted = reading();
    for (const HNxResult& result : HNx::TakeReportedResults())
        result.GetString();
    host.Get<SampleErrorNotice>().TakeNotices();
    return isAccepted;
}

DamageableStreams::DamageableStreams(std::vector<CompoundStorage> files, CompoundEntryFilter wanted)
    : m_files(std::move(files)), m_wanted(std::move(wanted))
{}

std::vector<std::string> DamageableStreams::Samples() const
{
    std::vector<std::string> samples;
    for (const CompoundStorage& file : m_files)
    {
        for (const Bytes* stream : StreamsOf(file, m_wanted))
            samples.emplace_back(HNx::AsText(*stream));
    }
    return samples;
}

Input DamageableStreams::Damage(Mutator& mutator) const
{
    const size_t file = mutator.Below(m_files.size());
    size_t first = 0;
    for (size_t before = 0; before < file; ++before)
        first += StreamsOf(m_files[before], m_wanted).size();

    const std::vector<const Bytes*> streams = StreamsOf(m_files[file], m_wanted);
    const size_t one = mutator.Below(streams.size());
    const size_t other = mutator.Below(streams.size());
    const size_t longer = streams[one]->size() < streams[other]->size() ? other : one;
    return {first + longer, mutator.Binary(std::string(HNx::AsText(*streams[longer])))};
}

void DamageableStreams::Write(const std::wstring& path, const Input& stream) const
{
    const auto [file, place] = Locate(stream.sample);
    CompoundStorage root = m_files[file];
    std::vector<Bytes*> streams;
    ListStreams(root, m_wanted, streams);
    streams[place]->assign(stream.bytes.begin(), stream.bytes.end());
    if (!WriteCompoundFile(path, root))
        throw std::runtime_error("The input could not be written.");
}

std::pair<size_t, size_t> DamageableStreams::Locate(size_t sample) const
{
    for (size_t file = 0; file < m_files.size(); ++file)
    {
        const size_t count = StreamsOf(m_files[file], m_wanted).size();
        if (sample < count)
            return {file, sample};
        sample -= count;
    }
    throw std::out_of_range("There is no such stream.");
}
