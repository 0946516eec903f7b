#include "platform/os/LockFile.h"

#include "platform/os/FileDescriptor.h"
#include "platform/os/Paths.h"

#include <filesystem>

namespace
{

using LockRequest = struct flock;

LockRequest WholeFile()
{
    LockRequest request{};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    return request;
}

/// Open to every user, or one user's leftover would lock the others out for good.
void CreateIfMissing(const std::string& path)
{
    if (const FileDescriptor created(path, O_WRONLY | O_CREAT | O_EXCL); created)
        fchmod(created.Get(), kOpenToAllUsers);
}

} // namespace

std::unique_ptr<LockFile> LockFile::TryLock(std::wstring_view path)
{
    return Acquire(HNx::NativePath(path), F_OFD_SETLK);
}

std::unique_ptr<LockFile> LockFile::Lock(std::wstring_view path)
{
    return Acquire(HNx::NativePath(path), F_OFD_SETLKW);
}

bool LockFile::IsHeld(std::wstring_view path)
{
    const FileDescriptor file(HNx::NativePath(path), O_RDONLY | O_NOFOLLOW);
    LockRequest request = WholeFile();
    return file && fcntl(file.Get(), F_OFD_GETLK, &request) == 0 && request.l_type != F_UNLCK;
}

LockFile::LockFile(std::string path, int descriptor) : m_path(std::move(path)), m_descriptor(descriptor) {}

LockFile::~LockFile()
{
    Unlock();
}

std::unique_ptr<LockFile> LockFile::Acquire(const std::string& path, int command)
{
    for (;;)
    {
        CreateIfMissing(path);
        FileDescriptor file(path, O_RDWR | O_CREAT | O_NOFOLLOW);
        const std::optional<FileInfo> opened = file.RegularFileInfo();
        LockRequest request = WholeFile();
        if (!opened || TEMP_FAILURE_RETRY(fcntl(file.Get(), command, &request)) != 0)
            return nullptr;
        // The last holder may have removed the file since it was opened; a lock on that one excludes nobody.
        if (AreOneFile(opened, FileInfoOf(path)))
            return std::unique_ptr<LockFile>(new LockFile(std::filesystem::absolute(path), file.Release()));
    }
}

bool LockFile::Unlock()
{
    if (m_descriptor < 0)
        return false;
    // Removed while still locked, and only if it is still ours: otherwise it could be the next holder's file.
    FileInfo held;
    const bool ours = fstat(m_descriptor, &held) == 0 && AreOneFile(held, FileInfoOf(m_path));
    const bool removed = !ours || unlink(m_path.c_str()) == 0;
    return close(std::exchange(m_descriptor, -1)) == 0 && removed;
}
