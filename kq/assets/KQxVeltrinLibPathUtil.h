#pragma once

#include "platform/Export.h"

#include <string>
#include <vector>

/// Where the asset libraries are. Paths are compared exactly: case and separators count.
class KQ_API KQxVeltrinLibPathUtil
{
public:
    KQxVeltrinLibPathUtil() = delete;

    static const std::wstring& GetSystemAppearanceVeltrinLibraryName();
    static const std::wstring& GetSystemAppearanceAdvancedLibraryName();
    static const std::wstring& GetQuorvanePhysicalVeltrinLibraryName();
    static const std::wstring& GetQuorvanePhysicalAdvancedLibraryName();
    /// The host's own material library, the one library that does not lie in the asset library folder.
    static const std::wstring& GetSystemPhysicalVeltrinLibraryName();

    /// Where the platform's libraries are installed. Once known, it is kept until ForgetFolders.
    static const std::wstring& GetSystemVeltrinLibraryDir();
    /// Likewise for the platform's textures.
    static const std::wstring& GetSystemTextureLibraryPath();
    /// Has the next requests look for both folders again.
    static void ForgetFolders();

    /// These four give the asset library folder: the folder preference, which is first set to
    /// GetSystemVeltrinLibraryDir when it is empty.
    static std::wstring GetSystemAppearanceVeltrinLibraryDir();
    static std::wstring GetSystemAppearanceAdvancedLibraryDir();
    static std::wstring GetQuorvanePhysicalVeltrinLibraryDir();
    static std::wstring GetQuorvanePhysicalAdvancedLibraryDir();
    /// Empty without a current project.
    static std::wstring GetSystemPhysicalVeltrinLibraryDir();

    /// A library whose folder is unknown has an empty path.
    static std::wstring GetSystemAppearanceVeltrinLibraryFullPath();
    static std::wstring GetSystemAppearanceAdvancedLibraryFullPath();
    static std::wstring GetQuorvanePhysicalVeltrinLibraryFullPath();
    static std::wstring GetQuorvanePhysicalAdvancedLibraryFullPath();
    static std::wstring GetSystemPhysicalVeltrinLibraryFullPath();

    static bool IsSystemAppearanceVeltrinLibrary(const std::wstring& path);
    static bool IsSystemAppearanceAdvancedLibrary(const std::wstring& path);
    static bool IsQuorvanePhysicalVeltrinLibrary(const std::wstring& path);
    static bool IsQuorvanePhysicalAdvancedLibrary(const std::wstring& path);
    static bool IsSystemPhysicalVeltrinLibrary(const std::wstring& path);
    /// Whether it is one of the four that come with the asset platform, which the host's own material library does not.
    static bool IsPlatformLibrary(const std::wstring& path);

    /// Whether the file exists and may be written.
    static bool IsFileWritable(const std::wstring& path);

    /// The current project lists appearance libraries and material libraries; `appearance` selects the list.
    /// @return the path of its last active entry; empty when there is none.
    static std::wstring GetActiveVeltrinLibraryPath(bool appearance);

    /// These replace the paths, and answer false without a current project.
    static bool GetVeltrinLibraryFullPathsByType(std::vector<std::wstring>& paths, bool appearance);
    static bool GetCustomerVeltrinLibraryFullPathsByType(std::vector<std::wstring>& paths, bool appearance);
    /// Each path once, material libraries first.
    static bool GetAllVeltrinLibraryFullPaths(std::vector<std::wstring>& paths);
    /// Each path once, appearance libraries first.
    static bool GetCustomerVeltrinLibraryFullPaths(std::vector<std::wstring>& paths);

    /// Appends the paths that are not listed yet.
    static void AppendVeltrinLibraryFullPaths(std::vector<std::wstring>& paths,
                                              const std::vector<std::wstring>& pathsToAdd);
};
