#pragma once

// The readers that are tried with bad input, by the robustness trial and by the fuzz targets. Each one makes its good
// samples in the sample host's folder.

#include "platform/storage/CompoundFile.h"
#include "tests/robustness/Mutator.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class KQxLocalStylesManager;
class KQxStylesManager;
class SampleHost;

/// What a reader is given: a file, a stream or a text, which takes the place of one of its samples.
struct Input
{
    size_t sample = 0;
    std::string bytes;
};

/// A reader with its good samples.
struct Reader
{
    /// As the reader is given them.
    std::vector<std::string> samples;
    /// Damages one of them.
    std::function<Input(Mutator&)> damage;
    /// Has the input read, and uses what was read in one of the ways that the mutator chooses. It catches only the
    /// reader's own error.
    /// @return whether the input was accepted.
    std::function<bool(const Input&, Mutator&)> read;
};

/// A reader by name, with what prepares it.
struct KnownReader
{
    const char* name;
    Reader (*prepare)(const TempFolder& folder);
};

/// Every reader that is tried.
extern const std::span<const KnownReader> kReaders;

/// @return null for a name that is not known.
const KnownReader* FindReader(std::string_view name);

/// A fuzz target's input is the bytes that the reader is given, after a first byte that chooses the sample whose place
/// they take when the reader has more than one. A hash of the whole chooses how what was read is used.
/// @{
std::string FuzzInputOf(const Reader& reader, size_t sample);
bool ReadFuzzInput(const Reader& reader, std::string_view data);
/// @}

/// Damages one of the samples in one way.
std::function<Input(Mutator&)> DamageOneOf(std::vector<std::string> samples,
                                           std::string (Mutator::*damage)(std::string));

/// Runs the reading, and then has the host show every error that was reported, as a host would.
/// @return what the reading answers.
bool ShowingErrors(SampleHost& host, const std::function<bool()>& reading);

Reader DocumentFile(const TempFolder& folder);
Reader SegmentStream(const TempFolder& folder);
Reader PropertySet(const TempFolder& folder);
Reader Formula(const TempFolder& folder);
Reader NamingKey(const TempFolder& folder);

Reader StyleLibrary(const TempFolder& folder);
Reader ExportFile(const TempFolder& folder);
Reader PatternFile(const TempFolder& folder);
Reader FinishFile(const TempFolder& folder);

Reader PropertyMapFile(const TempFolder& folder);
Reader AssetLibraryFile(const TempFolder& folder);
Reader AssetBlob(const TempFolder& folder);
Reader AssetText(const TempFolder& folder);
Reader SnapshotXml(const TempFolder& folder);
Reader ImageHeader(const TempFolder& folder);

Reader XmlWorkbook(const TempFolder& folder);
Reader BinaryWorkbook(const TempFolder& folder);

/// The streams of compound files that a filter lets through, each of them a sample.
class DamageableStreams
{
public:
    /// @param wanted chooses streams by name; without it, all are.
    DamageableStreams(std::vector<CompoundStorage> files, CompoundEntryFilter wanted = {});

    std::vector<std::string> Samples() const;

    /// Damages the longer of two streams of one file, since there is more to go wrong in it.
    Input Damage(Mutator& mutator) const;

    /// Writes the file of the stream that the input replaces.
    void Write(const std::wstring& path, const Input& stream) const;

private:
    /// The file of a sample, and the sample's place among that file's streams.
    std::pair<size_t, size_t> Locate(size_t sample) const;

    std::vector<CompoundStorage> m_files;
    CompoundEntryFilter m_wanted;
};

/// Copies in a library style of every kind, with those that they use.
void CopySampleStyles(KQxLocalStylesManager& document);

/// Asks of every style what a host would ask.
void UseStyles(const KQxStylesManager& manager);
