#pragma once

#include "platform/Export.h"
#include "platform/os/Files.h"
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

class HeldFile;

/// A compound file as it was when it was opened or written, in a private image that no other program can reach: a copy
/// without a name that the system makes of the open file (sharing its blocks where the file system can) beside it
/// where its folder has room, else in the temporary folder, else the same bytes in memory. Whatever another program
/// does to the file afterwards, or to its name, changes nothing that is read from here.
class KQ_API HeldCompoundFile
{
public:
    /// Holds nothing.
    HeldCompoundFile() = default;

    /// Holds nothing when the file cannot be opened or read, or changes while it is copied: another program is writing
    /// it then, and a copy could hold some of each version.
    explicit HeldCompoundFile(const std::wstring& path);

    /// Copies an open file, as the constructor does, whose name is the path or, for a file that has no name yet, is to
    /// be. Private to the platform, which alone sees descriptors.
    static HeldCompoundFile Copying(int descriptor, const std::wstring& path);

    explicit operator bool() const { return m_file != nullptr; }

    /// Whether nothing is held since the file changed while it was copied.
    bool WasChanging() const { return m_wasChanging; }

    /// As ReadCompoundFile does; nothing when no file is held.
    /// @param held the entries of the root whose streams, at any depth, are left in the image among the held streams
    /// rather than read into memory, where they are too large to lie among the small blocks. Each is checked here: its
    /// chain of sectors, which must lie in the image. They keep the image for as long as they last.
    std::optional<CompoundStorage> Read(const CompoundEntryFilter& wanted = {},
                                        const CompoundEntryFilter& held = {}) const;

    /// Whether the file that the constructor copied is still as it was then, and so the copy is not of a file that
    /// another program was writing at the time. Asked once what the copy holds has been read, it sees a write that was
    /// under way as the copy began, too. The file is let go; true from then on, and for what Copying copied.
    bool IsAsCopied();

    /// Lets the held streams of a tree that WriteCompoundFile has just written to this file, at any depth, be read from
    /// here rather than from the file that they were read from, which can then go. Nothing changes when no file is
    /// held.
    void HoldStreamsOf(CompoundStorage& written) const;

    /// Reads a copy into memory and lets it go, which gives its room back. The streams left in it read the same bytes
    /// from memory from then on.
    /// @return false when the image was in memory already, or cannot be read.
    bool MoveIntoMemory();

private:
    std::shared_ptr<HeldFile> m_file;
    bool m_wasChanging = false;
};

/// Writes the tree as a compound file. On failure an existing file is left as it was; an unusable name fails, and so do
/// more than 16,384 entries.
/// @param written when given, holds the new file after a success. It is copied before it has a name, while this
/// process alone can reach it.
/// @return why it failed, in the system's terms where it gave them, such as a lack of room.
KQ_API FileStatus WriteCompoundFile(const std::wstring& path, const CompoundStorage& root,
                                    HeldCompoundFile* written = nullptr);
