#include "platform/os/FileDescriptor.h"

#include "platform/os/Paths.h"

#include <cerrno>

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

} // namespace

FileDescriptor CreateUnnamedFile(std::wstring_view folder)
{
    return FileDescriptor(HNx::NativePath(folder), O_TMPFILE | O_RDWR, kOpenToThisUser);
}

bool ReadAllAt(int descriptor, uint64_t offset, std::span<uint8_t> bytes)
{
    return MoveAllAt(descriptor, offset, bytes, pread);
}

bool WriteAllAt(int descriptor, uint64_t offset, ByteView bytes)
{
    return MoveAllAt(descriptor, offset, bytes, pwrite);
}
