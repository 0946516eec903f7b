/*
 * Takes paths apart and joins them purely as text, accepting both separators on input. The
 * functions that split a path share one search for the start of the file name, so folder and name
 * put together give the path back unchanged. Dots such as ".." are not resolved.
 */
#include "platform/os/Paths.h"

#include "platform/util/HNxString.h"

#include <algorithm>

namespace
{

// The index just past the last separator: 2 for "a/b", and 0 when there is none, which makes the
// whole path the name.
size_t FileNameStart(std::wstring_view path)
{
    return path.rend() - std::find_if(path.rbegin(), path.rend(), HNx::IsPathSeparator);
}

} // namespace

std::wstring HNx::NormalizeSeparators(std::wstring_view path)
{
    std::wstring result(path);
    std::ranges::replace_if(result, IsPathSeparator, kPathSeparator);
    return result;
}

std::string HNx::NativePath(std::wstring_view path)
{
    // A C interface would stop at the null character and so name another file.
    return path.find(L'\0') == path.npos ? MakeNarrowString(NormalizeSeparators(path)) : std::string();
}

std::wstring HNx::WithClosingSeparator(std::wstring_view folder)
{
    std::wstring result(folder);
    if (!result.empty() && !IsPathSeparator(result.back()))
        result += kPathSeparator;
    return result;
}

bool HNx::IsAbsolutePath(std::wstring_view path)
{
    return !path.empty() && IsPathSeparator(path.front());
}

std::wstring HNx::FolderOf(std::wstring_view path)
{
    return std::wstring(path.substr(0, FileNameStart(path)));
}

std::wstring HNx::FileNameOf(std::wstring_view path)
{
    return std::wstring(path.substr(FileNameStart(path)));
}

std::wstring HNx::ExtensionOf(std::wstring_view path)
{
    const std::wstring name = FileNameOf(path);
    // Without a point rfind gives npos, which min turns into the length, so the result is empty.
    // Only the name is searched: "v1.2/readme" has no extension, and ".profile" is all extension.
    return name.substr(std::min(name.rfind(L'.'), name.size()));
}

void HNx::SplitPath(std::wstring_view path, std::wstring& folder, std::wstring& fileName)
{
    const std::wstring whole(path); // The view may be of one of the outputs.
    folder = FolderOf(whole);
    fileName = FileNameOf(whole);
}

std::wstring HNxUtil::AddPaths(std::wstring_view folder, std::wstring_view name)
{
    if (folder.empty())
        return {};
    // An absolute name is put under the folder too: "a\" and "/b" give "a/b".
    while (HNx::IsAbsolutePath(name))
        name.remove_prefix(1);
    return HNx::NormalizeSeparators(HNx::WithClosingSeparator(folder).append(name));
}
