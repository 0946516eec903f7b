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
    while (m_file && !buffer.empty())
    {
        const ssize_t count =
            TEMP_FAILURE_RETRY(pread(m_file->Get(), buffer.data(), buffer.size(), static_cast<off_t>(offset)));
        if (count <= 0)
            break;
        buffer = buffer.subspan(count);
        offset += count;
    }
    return buffer.empty();
}
