#pragma once

#include "platform/Export.h"

#include <memory>
#include <string_view>

/// Keeps a file open in order to tell whether it is still the one at its path. A save puts a new file there, and while
/// the old one is open the new one cannot be mistaken for it, however coarse the file system's clock.
class KQ_API FileHandle
{
public:
    FileHandle();
    /// Holds nothing unless the path names a regular file that can be read.
    explicit FileHandle(std::wstring_view path);
    FileHandle(FileHandle&&) noexcept;
    FileHandle& operator=(FileHandle&&) noexcept;
    ~FileHandle();

    explicit operator bool() const { return m_file != nullptr; }

    /// Whether the path leads to the held file, unchanged since it was opened.
    bool IsCurrent() const;

private:
    struct OpenFile;

    std::unique_ptr<OpenFile> m_file;
};
