#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <memory>
#include <optional>
#include <string>

/// A zip file, held in memory while its entries are unpacked.
class KQ_API ZipArchive
{
public:
    /// What one archive may unpack in all, so that a small file cannot use up the memory.
    static constexpr size_t kMaxUnpackedSize = 256 << 20;

    /// An archive whose file is missing or damaged has no entries.
    explicit ZipArchive(const std::wstring& path);
    ~ZipArchive();

    /// @param name has "/" between its folders.
    /// @return nothing when the entry is missing, damaged or too large.
    std::optional<Bytes> Unpack(std::string_view name);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
