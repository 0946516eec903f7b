#pragma once

// Private to this folder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

using FileInfo = struct stat;

inline constexpr mode_t kOpenToAllUsers = 0666;

/// An open file, closed with the object and not inherited by other programs.
class FileDescriptor
{
public:
    /// On failure the object is false and errno says why. Opening a pipe does not wait for its other end.
    FileDescriptor(const std::string& path, int flags)
        : m_descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, kOpenToAllUsers))
    {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (*this)
            close(m_descriptor);
    }

    explicit operator bool() const { return m_descriptor >= 0; }
    int Get() const { return m_descriptor; }
    /// The caller closes it.
    int Release() { return std::exchange(m_descriptor, -1); }

    /// Nothing unless a regular file is open.
    std::optional<FileInfo> RegularFileInfo() const
    {
        FileInfo info;
        return *this && fstat(m_descriptor, &info) == 0 && S_ISREG(info.st_mode) ? std::optional(info) : std::nullopt;
    }

private:
    int m_descriptor;
};

inline std::optional<FileInfo> FileInfoOf(const std::string& path)
{
    FileInfo info;
    return stat(path.c_str(), &info) == 0 ? std::optional(info) : std::nullopt;
}

inline bool AreOneFile(const std::optional<FileInfo>& a, const std::optional<FileInfo>& b)
{
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}
