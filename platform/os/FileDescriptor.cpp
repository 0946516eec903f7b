#include "platform/os/FileDescriptor.h"

#include "platform/os/Paths.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>

namespace
{

/// Moves all of the bytes at the offset by the call (pread or pwrite), which may move fewer at a time.
template <class Byte, class Call>
bool MoveAllAt(int descriptor, uint64_t offset, std::span<Byte> bytes, Call call)
{
    while (!bytes.empty())
    {
        const ssize_t moved = call(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(moved));
        offset += static_cast<uint64_t>(moved);
    }
    return true;
}

/// What the system cannot copy by itself, from the offset on.
bool CopyThroughBuffer(int source, int target, uint64_t offset, uint64_t size)
{
    constexpr uint64_t kBufferSize = 1 << 20;
    Bytes buffer(static_cast<size_t>(std::min(size - offset, kBufferSize)));
    for (; offset < size; offset += buffer.size())
    {
        buffer.resize(static_cast<size_t>(std::min<uint64_t>(size - offset, buffer.size())));
        if (!ReadAllAt(source, offset, buffer) || !WriteAllAt(target, offset, buffer))
            return false;
    }
    return true;
}

/// Whether a copy of the size leaves the file system of the file at least as much room again, as a save beside needs:
/// one that cannot fit would take the last of the room from every other writer until it failed.
bool LeavesRoomAfter(int descriptor, uint64_t size)
{
    struct statvfs info = {};
    if (fstatvfs(descriptor, &info) != 0)
        return false;
    if (static_cast<uint64_t>(info.f_bavail) * info.f_frsize / 2 >= size)
        return true;
    errno = ENOSPC;
    return false;
}

} // namespace

FileDescriptor CreateUnnamedFile(std::wstring_view folder)
{
    return FileDescriptor(HNx::NativePath(folder), O_TMPFILE | O_RDWR, kOpenToThisUser);
}

bool CopyInto(int source, int target, uint64_t size)
{
    if (ioctl(target, FICLONE, source) == 0)
        return true;
    if (!LeavesRoomAfter(target, size))
        return false;
    loff_t read = 0;
    loff_t written = 0;
    while (static_cast<uint64_t>(read) < size)
    {
        const ssize_t copied = copy_file_range(source, &read, target, &written, size - read, 0);
        if (copied > 0 || (copied < 0 && errno == EINTR))
            continue;
        // Between two file systems, or where the kernel cannot copy at all.
        if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return CopyThroughBuffer(source, target, static_cast<uint64_t>(read), size);
        return false;
    }
    return true;
}

void AwaitWriteUnderWay(int descriptor)
{
    std::ignore = lseek(descriptor, 0, SEEK_DATA);
    uint8_t byte = 0;
    std::ignore = pread(descriptor, &byte, sizeof byte, 0);
}

FileDescriptor ReadingOnly(FileDescriptor file)
{
    FileDescriptor reopened("/proc/self/fd/" + std::to_string(file.Get()), O_RDONLY);
    return reopened ? std::move(reopened) : std::move(file);
}

bool ReadAllAt(int descriptor, uint64_t offset, std::span<uint8_t> bytes)
{
    return MoveAllAt(descriptor, offset, bytes, pread);
}

bool WriteAllAt(int descriptor, uint64_t offset, ByteView bytes)
{
    return MoveAllAt(descriptor, offset, bytes, pwrite);
}
