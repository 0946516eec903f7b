#include "platform/os/FileReader.h"

#include "platform/os/FileDescriptor.h"
#include "platform/os/Paths.h"

FileReader::FileReader(std::wstring_view path)
    : m_file(std::make_unique<FileDescriptor>(HNx::NativePath(path), O_RDONLY))
{
    if (const std::optional<FileInfo> info = m_file->RegularFileInfo())
        m_size = info->st_size;
    else
        m_file.reset();
}

FileReader::~FileReader() = default;

bool FileReader::ReadAt(uint64_t offset, std::span<uint8_t> buffer) const
{
    return buffer.empty() || (m_file && ReadAllAt(m_file->Get(), offset, buffer));
}
