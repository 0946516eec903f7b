#pragma once

#include "platform/Export.h"
#include "platform/os/Paths.h"
#include "platform/os/Time.h"
#include "platform/util/Bytes.h"

#include <functional>
#include <optional>
#include <string>

/// How a change to the file system ended: true for success.
class [[nodiscard]] FileStatus
{
public:
    explicit FileStatus(int errorNumber = 0) : m_errorNumber(errorNumber) {}

    explicit operator bool() const { return m_errorNumber == 0; }
    int ErrorNumber() const { return m_errorNumber; }
    KQ_API std::string Message() const;

private:
    int m_errorNumber;
};

namespace HNx
{

/// Nothing when the file cannot be read or is not a regular file. Never waits on a pipe.
KQ_API std::optional<Bytes> ReadFile(std::wstring_view path);
/// The same bytes, unconverted.
KQ_API std::optional<std::string> ReadTextFile(std::wstring_view path);

/// Creates or replaces a file, all or nothing: after a failure or a crash the old file is whole. Refuses a
/// read-only file, keeps the permissions of the old one, writes through a symbolic link, and creates no folder.
KQ_API FileStatus SaveFile(std::wstring_view path, ByteView content);
KQ_API FileStatus SaveFile(std::wstring_view path, std::string_view content);

/// Writes the content of a new file to its descriptor, which is open for reading and writing, at its start.
using FileWriter = std::function<FileStatus(int descriptor)>;
/// Like SaveFile, with the content that the writer writes. When it fails, the old file stays.
KQ_API FileStatus SaveFileBy(std::wstring_view path, const FileWriter& writer);
/// Creates the file when it is missing. Refuses a read-only file and anything but a regular one.
KQ_API FileStatus AppendToFile(std::wstring_view path, std::string_view content);
/// Refuses a read-only file.
KQ_API FileStatus RemoveFile(std::wstring_view path);

/// True for a folder too.
KQ_API bool DoesFileExist(std::wstring_view path);
KQ_API bool IsRegularFile(std::wstring_view path);
KQ_API bool IsFolder(std::wstring_view path);
/// 0 for a missing file.
KQ_API uint64_t GetFileSize(std::wstring_view path);
/// Whether both paths exist and lead to one file.
KQ_API bool IsSameFile(std::wstring_view a, std::wstring_view b);

/// Whether the file's mode lets nobody write, whatever the rights of this process. False for a missing file.
KQ_API bool IsFileOSReadOnly(std::wstring_view path);
/// Whether it is a regular file that is not read-only, and that this process can open for writing.
KQ_API bool IsFileWritable(std::wstring_view path);
KQ_API FileStatus SetFileReadOnly(std::wstring_view path, bool readOnly);
KQ_API FileStatus SetFileLastWriteTime(std::wstring_view path, FILETIME time);

/// Creates the folder and those above it. One that exists is a success.
KQ_API FileStatus CreateFolders(std::wstring_view folder);
/// The names of the entries, in ordinal order; none when the folder cannot be read.
KQ_API std::vector<std::wstring> ListFolder(std::wstring_view folder);
/// Where the system keeps temporary files, as the environment's TMPDIR names it, else its own; without a closing
/// separator. Empty when there is none.
KQ_API std::wstring GetTemporaryFolder();
/// A new folder among the system's temporary files, open to this user alone, with a closing separator.
/// Empty on failure. The caller removes it.
KQ_API std::wstring CreateTemporaryFolder();
/// Removes the folder and all that it holds. Symbolic links are not followed.
KQ_API FileStatus RemoveFolderTree(std::wstring_view folder);

} // namespace HNx

namespace HNxSharedUtil
{

/// False for a folder.
inline bool VerifyFileExists(std::wstring_view path)
{
    return HNx::IsRegularFile(path);
}

/// Zero for a missing file.
KQ_API FILETIME GetFileLastWriteTime(std::wstring_view path);

} // namespace HNxSharedUtil
