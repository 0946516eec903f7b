#include "platform/os/FileHandle.h"

#include "platform/os/FileDescriptor.h"
#include "platform/os/Paths.h"

struct FileHandle::OpenFile
{
    explicit OpenFile(std::wstring_view filePath) : path(HNx::NativePath(filePath)) {}

    std::string path;
    FileDescriptor descriptor{path, O_RDONLY};
    std::optional<FileInfo> info = descriptor.RegularFileInfo();
};

FileHandle::FileHandle() = default;
FileHandle::FileHandle(FileHandle&&) noexcept = default;
FileHandle& FileHandle::operator=(FileHandle&&) noexcept = default;
FileHandle::~FileHandle() = default;

FileHandle::FileHandle(std::wstring_view path) : m_file(std::make_unique<OpenFile>(path))
{
    if (!m_file->info)
        m_file.reset();
}

bool FileHandle::IsCurrent() const
{
    if (!m_file)
        return false;
    const std::optional<FileInfo>& then = m_file->info;
    const std::optional<FileInfo> now = FileInfoOf(m_file->path);
    return AreOneFile(then, now) && IsUnchanged(*then, *now);
}
