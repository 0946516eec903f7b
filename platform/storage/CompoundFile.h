#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"
#include "platform/util/HNxGUID.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

/// One storage of a compound file, held in memory with all that lies below it but the held streams' bytes. A name has
/// at most 31 UTF-16 units, and no two entries can share one.
struct CompoundStorage
{
    HNxGUID clsid;
    std::map<std::wstring, Bytes> streams;
    /// Streams whose bytes are kept outside memory, and read from there as the file is written.
    std::map<std::wstring, std::shared_ptr<const ByteSource>> heldStreams;
    std::map<std::wstring, CompoundStorage> storages;

    bool operator==(const CompoundStorage&) const = default;
};

/// Chooses by name among the entries of a file's root storage.
using CompoundEntryFilter = std::function<bool(const std::wstring& name)>;

/// Reads a compound file. With a filter, the entries of the root that it turns down are left out and not read.
/// @return nothing when the file is missing or damaged.
KQ_API std::optional<CompoundStorage> ReadCompoundFile(const std::wstring& path,
                                                       const CompoundEntryFilter& wanted = {});

struct HeldFileDescriptor;

/// A file kept open, so that what it held can be read again later, whatever has since become of its name. Files are
/// replaced by new ones rather than rewritten, so the content stays as it was.
class KQ_API HeldCompoundFile
{
public:
    /// Holds nothing.
    HeldCompoundFile() = default;

    /// Holds nothing when the file cannot be opened.
    explicit HeldCompoundFile(const std::wstring& path);

    /// Takes over the descriptor of an open file; a negative one stands for none.
    static HeldCompoundFile Adopting(int descriptor);

    explicit operator bool() const { return m_file != nullptr; }

    /// As ReadCompoundFile does; nothing when no file is held.
    /// @param held the entries of the root whose large streams, at any depth, are checked and left in the file, among
    /// the held streams, rather than read into memory. They keep the file open for as long as they last.
    std::optional<CompoundStorage> Read(const CompoundEntryFilter& wanted = {},
                                        const CompoundEntryFilter& held = {}) const;

    /// Lets the held streams of a tree that WriteCompoundFile has just written to this file, at any depth, be read from
    /// here rather than from the file that they were read from, which can then close. Nothing changes when no file
    /// is held.
    void HoldStreamsOf(CompoundStorage& written) const;

private:
    std::shared_ptr<const HeldFileDescriptor> m_file;
};

/// Whether some stream of the storage, at any depth, is held outside memory.
KQ_API bool HasHeldStreams(const CompoundStorage& storage);

/// Brings every held stream of the storage, at any depth, into memory, and lets go of what held it.
/// @return false, with the storage as it was, when one of them cannot be read.
KQ_API bool ReadHeldStreams(CompoundStorage& storage);

/// Writes the tree as a compound file. On failure an existing file is left as it was; an unusable name fails, and so do
/// more than 16,384 entries.
/// @param written when given, holds the new file after a success.
KQ_API bool WriteCompoundFile(const std::wstring& path, const CompoundStorage& root,
                              HeldCompoundFile* written = nullptr);
