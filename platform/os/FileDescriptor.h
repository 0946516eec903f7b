#pragma once

// Private to the platform: the library never sees a descriptor.

#include "platform/util/Bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

using FileInfo = struct stat;

inline constexpr mode_t kOpenToAllUsers = 0666;
inline constexpr mode_t kOpenToThisUser = S_IRUSR | S_IWUSR;

/// Nothing unless the descriptor is of a regular file.
inline std::optional<FileInfo> RegularFileInfo(int descriptor)
{
    FileInfo info;
    return fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) ? std::optional(info) : std::nullopt;
}

/// An open file, closed with the object and not inherited by other programs.
class FileDescriptor
{
public:
    /// Takes over an open descriptor; a negative one stands for none.
    explicit FileDescriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    /// On failure the object is false and errno says why. Opening a pipe does not wait for its other end.
    /// @param mode of a file that is made.
    FileDescriptor(const std::string& path, int flags, mode_t mode = kOpenToAllUsers)
        : m_descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode))
    {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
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
    std::optional<FileInfo> RegularFileInfo() const { return *this ? ::RegularFileInfo(m_descriptor) : std::nullopt; }

private:
    int m_descriptor;
};

/// Another descriptor of the open file, which shares its offset. False on failure.
inline FileDescriptor Duplicate(int descriptor)
{
    return FileDescriptor(fcntl(descriptor, F_DUPFD_CLOEXEC, 0));
}

/// A new file in the folder that has no name, open for reading and writing to this user alone. It goes when it is
/// closed. False on failure.
FileDescriptor CreateUnnamedFile(std::wstring_view folder);

/// Fills an empty file with the first bytes of the source as the system can: by sharing the source's blocks where the
/// file system can, by copying them within the kernel, or else through a buffer. A copy that shares no blocks is made
/// only where it leaves at least as much room again.
/// @return false when the system fails, as for want of room, or the source ends first.
bool CopyInto(int source, int target, uint64_t size);

/// Waits for a write into the file that is under way to end, on the file systems that keep a writer's hold on the file
/// while it writes and let a reader wait on that hold: a query of where the file's data lies waits on several, a read
/// on others. A write that begins later changes the file's change time, as any other does.
void AwaitWriteUnderWay(int descriptor);

/// Another descriptor of the file that can only read, where the system can open it again; else the descriptor itself.
FileDescriptor ReadingOnly(FileDescriptor file);

/// Reads or writes all of the bytes at the offset, however few the system moves at a time, without moving the
/// descriptor's offset.
/// @return false when the system fails, or the file ends first.
bool ReadAllAt(int descriptor, uint64_t offset, std::span<uint8_t> bytes);
bool WriteAllAt(int descriptor, uint64_t offset, ByteView bytes);

inline std::optional<FileInfo> FileInfoOf(const std::string& path)
{
    FileInfo info;
    return stat(path.c_str(), &info) == 0 ? std::optional(info) : std::nullopt;
}

inline bool AreOneFile(const std::optional<FileInfo>& a, const std::optional<FileInfo>& b)
{
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

/// Whether a file seems to hold what it held then: a file that is rewritten, even in place, changes its size or its
/// modification time.
inline bool IsUnchanged(const FileInfo& then, const FileInfo& now)
{
    return now.st_size == then.st_size && now.st_mtim.tv_sec == then.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

/// Whether a file that has been open all along still holds what it held then. Whoever writes it, or sets its times
/// back afterwards, changes its change time too, which nobody can set.
inline bool IsUntouched(const FileInfo& then, const FileInfo& now)
{
    return IsUnchanged(then, now) && now.st_ctim.tv_sec == then.st_ctim.tv_sec &&
           now.st_ctim.tv_nsec == then.st_ctim.tv_nsec;
}
