#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// A user's project: its folders and the asset libraries that it lists. The host makes and fills it.
class KQ_API HNxMorvelinProject
{
public:
    enum class FolderKind
    {
        kDesignData = 2,
    };

    enum class LibraryKind : uint32_t
    {
        kSystemAppearance = 1,
        kQuorvanePhysical = 2,
        kSystemPhysical = 3,
        kCustomer = 4,
        kSystemAppearanceAdvanced = 5,
        kQuorvanePhysicalAdvanced = 6,
    };

    struct LibraryEntry
    {
        std::wstring projectPath;
        LibraryKind kind = LibraryKind::kCustomer;
        bool active = false;
    };

    /// Relative project paths start from the folder.
    explicit HNxMorvelinProject(std::wstring_view folder) : m_folder(folder) {}

    /// The appearance library list, or the material library list.
    std::vector<LibraryEntry>& AssetLibraries(bool appearance) { return m_libraries[appearance]; }
    const std::vector<LibraryEntry>& AssetLibraries(bool appearance) const { return m_libraries[appearance]; }

    void SetFolder(FolderKind kind, std::wstring_view projectPath) { m_folders[kind] = projectPath; }
    /// The full path, with a closing separator. A folder that was never set is the project's own.
    std::wstring GetFolder(FolderKind kind) const;
    /// An empty project path stays empty.
    std::wstring GetFullPathForProjectPath(std::wstring_view projectPath) const;

private:
    std::wstring m_folder;
    std::map<FolderKind, std::wstring> m_folders;
    std::vector<LibraryEntry> m_libraries[2];
};

namespace HNx
{

/// Null when the host has none.
KQ_API const HNxMorvelinProject* GetCurrentProject();

} // namespace HNx
