#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"
#include "platform/util/HNxGUID.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

/// One storage of a compound file, held in memory with all that lies below it. A name has at most 31 UTF-16 units, and
/// a stream and a storage cannot share one.
struct CompoundStorage
{
    HNxGUID clsid;
    std::map<std::wstring, Bytes> streams;
    std::map<std::wstring, CompoundStorage> storages;

    bool operator==(const CompoundStorage&) const = default;
};

/// Chooses by name among the entries of a file's root storage.
using CompoundEntryFilter = std::function<bool(const std::wstring& name)>;

/// Reads a compound file. With a filter, the entries of the root that it turns down are left out and not read.
/// @return nothing when the file is missing or damaged.
KQ_API std::optional<CompoundStorage> ReadCompoundFile(const std::wstring& path,
                                                       const CompoundEntryFilter& wanted = {});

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

    HeldCompoundFile(HeldCompoundFile&& other) noexcept;
    HeldCompoundFile& operator=(HeldCompoundFile&& other) noexcept;
    ~HeldCompoundFile();

    explicit operator bool() const { return m_descriptor >= 0; }

    /// As ReadCompoundFile does; nothing when no file is held.
    std::optional<CompoundStorage> Read(const CompoundEntryFilter& wanted = {}) const;

private:
    int m_descriptor = -1;
};

/// Writes the tree as a compound file. On failure an existing file is left as it was; an unusable name fails, and so do
/// more than 16,384 entries.
/// @param written when given, holds the new file after a success.
KQ_API bool WriteCompoundFile(const std::wstring& path, const CompoundStorage& root,
                              HeldCompoundFile* written = nullptr);
