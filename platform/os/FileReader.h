#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class FileDescriptor;

/// Reads parts of a file that may be too large to read whole.
class KQ_API FileReader
{
public:
    /// The object is false when the file cannot be read or is not a regular file. Never waits on a pipe.
    explicit FileReader(std::wstring_view path);
    ~FileReader();

    explicit operator bool() const { return m_file != nullptr; }
    /// As it was when the file was opened.
    uint64_t Size() const { return m_size; }
    /// @return whether the whole buffer was filled.
    bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const;

private:
    std::unique_ptr<FileDescriptor> m_file;
    uint64_t m_size = 0;
};
