#pragma once

#include "platform/Export.h"

#include <string>
#include <string_view>

// Paths as text: nothing here looks at the disk. A backslash counts as a separator too, and case matters.

namespace HNx
{

inline constexpr wchar_t kPathSeparator = L'/';

constexpr bool IsPathSeparator(wchar_t c)
{
    return c == kPathSeparator || c == L'\\';
}

/// With kPathSeparator for every backslash, and otherwise the same.
KQ_API std::wstring NormalizeSeparators(std::wstring_view path);
/// What the operating system and third-party libraries take: normalised separators, in UTF-8.
/// A path that holds a null character gives the empty one, which names no file.
KQ_API std::string NativePath(std::wstring_view path);
/// An empty folder stays empty.
KQ_API std::wstring WithClosingSeparator(std::wstring_view folder);
KQ_API bool IsAbsolutePath(std::wstring_view path);

/// Up to and including the last separator; empty when there is none.
KQ_API std::wstring FolderOf(std::wstring_view path);
KQ_API std::wstring FileNameOf(std::wstring_view path);
/// From the last point of the file name, such as ".xls"; empty when there is none.
KQ_API std::wstring ExtensionOf(std::wstring_view path);
/// FolderOf and FileNameOf.
KQ_API void SplitPath(std::wstring_view path, std::wstring& folder, std::wstring& fileName);

} // namespace HNx

namespace HNxUtil
{

/// Joins with one separator and normalises the separators. An empty folder gives the empty path, not a file in the
/// working folder.
KQ_API std::wstring AddPaths(std::wstring_view folder, std::wstring_view name);

} // namespace HNxUtil
