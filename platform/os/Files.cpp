#include "platform/os/Files.h"

#include "platform/os/FileDescriptor.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>
#include <filesystem>
#include <ratio>

namespace fs = std::filesystem;

namespace
{

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

FileStatus LastError()
{
    return FileStatus(errno);
}

FileStatus StatusOf(int systemCallResult)
{
    return systemCallResult == 0 ? FileStatus() : LastError();
}

std::optional<FileInfo> InfoOf(std::wstring_view path)
{
    return FileInfoOf(HNx::NativePath(path));
}

bool IsReadOnly(const std::optional<FileInfo>& info)
{
    return info && (info->st_mode & kWriteBits) == 0;
}

FileStatus CheckWritable(const std::optional<FileInfo>& info)
{
    if (info && !S_ISREG(info->st_mode))
        return FileStatus(S_ISDIR(info->st_mode) ? EISDIR : EINVAL);
    return FileStatus(IsReadOnly(info) ? EACCES : 0);
}

template <class Buffer>
std::optional<Buffer> ReadAll(std::wstring_view path)
{
    constexpr size_t kSpareRoom = 4096; // The size is only a hint: the file may grow, or not know its size.
    const FileDescriptor file(HNx::NativePath(path), O_RDONLY);
    const std::optional<FileInfo> info = file.RegularFileInfo();
    if (!info)
        return std::nullopt;

    Buffer content(static_cast<size_t>(info->st_size) + kSpareRoom, 0);
    size_t size = 0;
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(file.Get(), content.data() + size, content.size() - size)))
    {
        if (count < 0)
            return std::nullopt;
        size += count;
        if (size == content.size())
            content.resize(2 * size);
    }
    content.resize(size);
    return content;
}

FileStatus WriteAll(int file, ByteView content)
{
    while (!content.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file, content.data(), content.size()));
        if (count < 0)
            return LastError();
        content = content.subspan(count);
    }
    return FileStatus();
}

FileStatus FillReplacement(const FileDescriptor& file, const HNx::FileWriter& writer,
                           const std::optional<FileInfo>& replaced)
{
    if (replaced)
    {
        // Only a privileged process may give a file away; for any other the file becomes its own.
        std::ignore = fchown(file.Get(), replaced->st_uid, replaced->st_gid);
        if (fchmod(file.Get(), replaced->st_mode & kPermissionBits) != 0)
            return LastError();
    }
    const FileStatus written = writer(file.Get());
    return written ? StatusOf(fsync(file.Get())) : written;
}

bool GiveName(const FileDescriptor& nameless, const fs::path& path)
{
    const std::string link = "/proc/self/fd/" + std::to_string(nameless.Get());
    return linkat(AT_FDCWD, link.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

/// Where the system allows, the file gets its name only once it is whole, so that a killed writer leaves no litter.
FileStatus WriteReplacement(const fs::path& path, const HNx::FileWriter& writer,
                            const std::optional<FileInfo>& replaced)
{
    if (const FileDescriptor nameless(path.parent_path(), O_RDWR | O_TMPFILE); nameless)
    {
        const FileStatus filled = FillReplacement(nameless, writer, replaced);
        if (!filled || GiveName(nameless, path))
            return filled;
    }
    const FileDescriptor file(path, O_RDWR | O_CREAT | O_EXCL);
    return file ? FillReplacement(file, writer, replaced) : LastError();
}

/// Makes a rename durable. The new file is in place already, so a failure here is no failure to save.
void SyncFolder(const fs::path& folder)
{
    if (const FileDescriptor opened(folder, O_RDONLY | O_DIRECTORY); opened)
        fsync(opened.Get());
}

} // namespace

std::string FileStatus::Message() const
{
    return std::generic_category().message(m_errorNumber);
}

std::optional<Bytes> HNx::ReadFile(std::wstring_view path)
{
    return ReadAll<Bytes>(path);
}

std::optional<std::string> HNx::ReadTextFile(std::wstring_view path)
{
    return ReadAll<std::string>(path);
}

FileStatus HNx::SaveFile(std::wstring_view path, ByteView content)
{
    return SaveFileBy(path, [content](int descriptor) { return WriteAll(descriptor, content); });
}

FileStatus HNx::SaveFileBy(std::wstring_view path, const FileWriter& writer)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(NativePath(path), error);
    const fs::path target = error ? absolute : fs::weakly_canonical(absolute, error);
    if (error)
        return FileStatus(error.value());
    const std::optional<FileInfo> replaced = FileInfoOf(target);
    if (const FileStatus writable = CheckWritable(replaced); !writable)
        return writable;

    const fs::path replacement = target.parent_path() / NativePath(L".saving-" + HNxGUID::Random().GetName());
    ScopeExit discard([&] { unlink(replacement.c_str()); });
    if (const FileStatus written = WriteReplacement(replacement, writer, replaced); !written)
        return written;
    if (rename(replacement.c_str(), target.c_str()) != 0)
        return LastError();
    discard.Dismiss();
    SyncFolder(target.parent_path());
    return FileStatus();
}

FileStatus HNx::SaveFile(std::wstring_view path, std::string_view content)
{
    return SaveFile(path, AsBytes(content));
}

FileStatus HNx::AppendToFile(std::wstring_view path, std::string_view content)
{
    if (const FileStatus writable = CheckWritable(InfoOf(path)); !writable)
        return writable;
    const FileDescriptor file(NativePath(path), O_WRONLY | O_CREAT | O_APPEND);
    return file ? WriteAll(file.Get(), AsBytes(content)) : LastError();
}

FileStatus HNx::RemoveFile(std::wstring_view path)
{
    return IsFileOSReadOnly(path) ? FileStatus(EACCES) : StatusOf(unlink(NativePath(path).c_str()));
}

bool HNx::DoesFileExist(std::wstring_view path)
{
    return InfoOf(path).has_value();
}

bool HNx::IsRegularFile(std::wstring_view path)
{
    const std::optional<FileInfo> info = InfoOf(path);
    return info && S_ISREG(info->st_mode);
}

bool HNx::IsFolder(std::wstring_view path)
{
    const std::optional<FileInfo> info = InfoOf(path);
    return info && S_ISDIR(info->st_mode);
}

bool HNx::IsSameFile(std::wstring_view a, std::wstring_view b)
{
    return AreOneFile(InfoOf(a), InfoOf(b));
}

bool HNx::IsFileOSReadOnly(std::wstring_view path)
{
    return IsReadOnly(InfoOf(path));
}

bool HNx::IsFileWritable(std::wstring_view path)
{
    const std::optional<FileInfo> info = FileDescriptor(NativePath(path), O_WRONLY).RegularFileInfo();
    return info && !IsReadOnly(info);
}

uint64_t HNx::GetFileSize(std::wstring_view path)
{
    const std::optional<FileInfo> info = InfoOf(path);
    return info ? info->st_size : 0;
}

FileStatus HNx::SetFileReadOnly(std::wstring_view path, bool readOnly)
{
    const std::optional<FileInfo> info = InfoOf(path);
    if (!info)
        return FileStatus(ENOENT);
    return StatusOf(chmod(NativePath(path).c_str(), readOnly ? info->st_mode & ~kWriteBits : info->st_mode | S_IWUSR));
}

FileStatus HNx::SetFileLastWriteTime(std::wstring_view path, FILETIME time)
{
    const uint64_t fraction = time.Ticks() % FILETIME::kTicksPerSecond;
    const timespec written{UnixMilliseconds(FILETIME::FromTicks(time.Ticks() - fraction)) / std::milli::den,
                           static_cast<int64_t>(fraction) * FILETIME::kNanosecondsPerTick};
    const timespec times[] = {{0, UTIME_OMIT}, written};
    return StatusOf(utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0));
}

FileStatus HNx::CreateFolders(std::wstring_view folder)
{
    std::error_code error;
    fs::create_directories(NativePath(folder), error);
    return FileStatus(error.value());
}

std::vector<std::wstring> HNx::ListFolder(std::wstring_view folder)
{
    std::vector<std::wstring> names;
    std::error_code error;
    for (fs::directory_iterator entry(NativePath(folder), error); entry != end(entry); entry.increment(error))
        names.push_back(MakeWideString(entry->path().filename().native()));
    std::ranges::sort(names, OrdinalLess());
    return names;
}

std::wstring HNx::GetTemporaryFolder()
{
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    return error ? std::wstring() : MakeWideString(folder.native());
}

std::wstring HNx::CreateTemporaryFolder()
{
    const std::wstring temporary = GetTemporaryFolder();
    std::string folder = fs::path(NativePath(temporary)) / "kq-XXXXXX";
    return !temporary.empty() && mkdtemp(folder.data()) ? WithClosingSeparator(MakeWideString(folder)) : std::wstring();
}

FileStatus HNx::RemoveFolderTree(std::wstring_view folder)
{
    std::error_code error;
    fs::remove_all(NativePath(folder), error);
    return FileStatus(error.value());
}

FILETIME HNxSharedUtil::GetFileLastWriteTime(std::wstring_view path)
{
    const std::optional<FileInfo> info = InfoOf(path);
    return info ? HNx::FileTimeFromUnixTime(info->st_mtim.tv_sec, info->st_mtim.tv_nsec) : FILETIME{};
}
