#include "kq/assets/KQxVeltrinLibPathUtil.h"

#include "kq/assets/KQxVeltrinLibManager.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Files.h"
#include "platform/os/HostModes.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxMorvelinProject.h"
#include "platform/util/Lookup.h"

namespace
{

using LibraryEntry = HNxMorvelinProject::LibraryEntry;
using LibraryKind = HNxMorvelinProject::LibraryKind;
using Paths = std::vector<std::wstring>;

constexpr wchar_t kMaterialsFolder[] = L"Materials";
constexpr wchar_t kDevelopmentContentVariable[] = L"_VELTRINCONTENT";

std::wstring g_systemLibraryFolder;
std::wstring g_textureFolder;

std::wstring AssetLibraryFolder()
{
    if (HNxFolderPreferences::GetVeltrinFolder().empty())
        HNxFolderPreferences::SetVeltrinFolder(KQxVeltrinLibPathUtil::GetSystemVeltrinLibraryDir());
    return HNxFolderPreferences::GetVeltrinFolder();
}

std::wstring FindSystemLibraryFolder()
{
    if (HNxUtil::IsDevelopment())
        return HNxUtil::GetEnvVar(kDevelopmentContentVariable);

    std::wstring folder = HNx::FolderOf(KQxVeltrinLibManager::Get().GetCurrentSystemLibraryPath());
    if (!folder.empty())
        HNxFolderPreferences::SetVeltrinFolder(folder);
    return folder;
}

std::wstring FindTextureFolder()
{
    if (HNxUtil::IsDevelopment())
        return KQxVeltrinLibPathUtil::GetSystemVeltrinLibraryDir();

    const IAssetLibraryManager* platform = assets::GetIAssetLibraryManager();
    const std::wstring folder = platform ? platform->GetDefaultTextureLibraryPath() : std::wstring();
    return HNx::DoesFileExist(folder) ? folder : std::wstring();
}

/// A library without a folder has no path, and the empty path must not pass for it.
bool IsPathOf(const std::wstring& libraryPath, const std::wstring& path)
{
    return !path.empty() && path == libraryPath;
}

std::wstring PathOf(const HNxMorvelinProject& project, const LibraryEntry& entry)
{
    switch (entry.kind)
    {
    case LibraryKind::kSystemAppearance:
        return KQxVeltrinLibPathUtil::GetSystemAppearanceVeltrinLibraryFullPath();
    case LibraryKind::kSystemAppearanceAdvanced:
        return KQxVeltrinLibPathUtil::GetSystemAppearanceAdvancedLibraryFullPath();
    case LibraryKind::kQuorvanePhysical:
        return KQxVeltrinLibPathUtil::GetQuorvanePhysicalVeltrinLibraryFullPath();
    case LibraryKind::kQuorvanePhysicalAdvanced:
        return KQxVeltrinLibPathUtil::GetQuorvanePhysicalAdvancedLibraryFullPath();
    case LibraryKind::kSystemPhysical:
        return KQxVeltrinLibPathUtil::GetSystemPhysicalVeltrinLibraryFullPath();
    default:
        return project.GetFullPathForProjectPath(entry.projectPath);
    }
}

template <class Filter>
bool ListPaths(Paths& paths, bool appearance, Filter filter)
{
    paths.clear();
    const HNxMorvelinProject* project = HNx::GetCurrentProject();
    if (!project)
        return false;
    for (const LibraryEntry& entry : project->AssetLibraries(appearance))
    {
        if (filter(entry))
            paths.push_back(PathOf(*project, entry));
    }
    return true;
}

bool MergeLists(Paths& paths, bool (*list)(Paths&, bool), bool appearancesFirst)
{
    paths.clear();
    Paths first;
    Paths second;
    if (!list(first, appearancesFirst) || !list(second, !appearancesFirst))
        return false;
    KQxVeltrinLibPathUtil::AppendVeltrinLibraryFullPaths(paths, first);
    KQxVeltrinLibPathUtil::AppendVeltrinLibraryFullPaths(paths, second);
    return true;
}

} // namespace

const std::wstring& KQxVeltrinLibPathUtil::GetSystemAppearanceVeltrinLibraryName()
{
    static const std::wstring name = L"assetlibrary_base.qorvlib";
    return name;
}

const std::wstring& KQxVeltrinLibPathUtil::GetSystemAppearanceAdvancedLibraryName()
{
    static const std::wstring name = L"assetlibrary_advanced.qorvlib";
    return name;
}

const std::wstring& KQxVeltrinLibPathUtil::GetQuorvanePhysicalVeltrinLibraryName()
{
    static const std::wstring name = L"PhysicalMaterial.qorvlib";
    return name;
}

const std::wstring& KQxVeltrinLibPathUtil::GetQuorvanePhysicalAdvancedLibraryName()
{
    static const std::wstring name = L"PhysicalMaterialAdvanced.qorvlib";
    return name;
}

const std::wstring& KQxVeltrinLibPathUtil::GetSystemPhysicalVeltrinLibraryName()
{
    static const std::wstring name = L"MorvelinMaterialLibrary.qorvlib";
    return name;
}

const std::wstring& KQxVeltrinLibPathUtil::GetSystemVeltrinLibraryDir()
{
    // Connecting the library manager comes back here, so the search cannot be an initialiser.
    if (g_systemLibraryFolder.empty())
        g_systemLibraryFolder = FindSystemLibraryFolder();
    return g_systemLibraryFolder;
}

const std::wstring& KQxVeltrinLibPathUtil::GetSystemTextureLibraryPath()
{
    if (g_textureFolder.empty())
        g_textureFolder = FindTextureFolder();
    return g_textureFolder;
}

void KQxVeltrinLibPathUtil::ForgetFolders()
{
    g_systemLibraryFolder.clear();
    g_textureFolder.clear();
}

std::wstring KQxVeltrinLibPathUtil::GetSystemAppearanceVeltrinLibraryDir()
{
    return AssetLibraryFolder();
}

std::wstring KQxVeltrinLibPathUtil::GetSystemAppearanceAdvancedLibraryDir()
{
    return AssetLibraryFolder();
}

std::wstring KQxVeltrinLibPathUtil::GetQuorvanePhysicalVeltrinLibraryDir()
{
    return AssetLibraryFolder();
}

std::wstring KQxVeltrinLibPathUtil::GetQuorvanePhysicalAdvancedLibraryDir()
{
    return AssetLibraryFolder();
}

std::wstring KQxVeltrinLibPathUtil::GetSystemPhysicalVeltrinLibraryDir()
{
    if (HNxUtil::IsDevelopment())
        return HNxUtil::AddPaths(HNx::GetDesignDataFolder(), kMaterialsFolder);
    const HNxMorvelinProject* project = HNx::GetCurrentProject();
    return project ? project->GetFolder(HNxMorvelinProject::FolderKind::kDesignData) + kMaterialsFolder : L"";
}

std::wstring KQxVeltrinLibPathUtil::GetSystemAppearanceVeltrinLibraryFullPath()
{
    return HNxUtil::AddPaths(GetSystemAppearanceVeltrinLibraryDir(), GetSystemAppearanceVeltrinLibraryName());
}

std::wstring KQxVeltrinLibPathUtil::GetSystemAppearanceAdvancedLibraryFullPath()
{
    return HNxUtil::AddPaths(GetSystemAppearanceAdvancedLibraryDir(), GetSystemAppearanceAdvancedLibraryName());
}

std::wstring KQxVeltrinLibPathUtil::GetQuorvanePhysicalVeltrinLibraryFullPath()
{
    return HNxUtil::AddPaths(GetQuorvanePhysicalVeltrinLibraryDir(), GetQuorvanePhysicalVeltrinLibraryName());
}

std::wstring KQxVeltrinLibPathUtil::GetQuorvanePhysicalAdvancedLibraryFullPath()
{
    return HNxUtil::AddPaths(GetQuorvanePhysicalAdvancedLibraryDir(), GetQuorvanePhysicalAdvancedLibraryName());
}

std::wstring KQxVeltrinLibPathUtil::GetSystemPhysicalVeltrinLibraryFullPath()
{
    return HNxUtil::AddPaths(GetSystemPhysicalVeltrinLibraryDir(), GetSystemPhysicalVeltrinLibraryName());
}

bool KQxVeltrinLibPathUtil::IsSystemAppearanceVeltrinLibrary(const std::wstring& path)
{
    return IsPathOf(GetSystemAppearanceVeltrinLibraryFullPath(), path);
}

bool KQxVeltrinLibPathUtil::IsSystemAppearanceAdvancedLibrary(const std::wstring& path)
{
    return IsPathOf(GetSystemAppearanceAdvancedLibraryFullPath(), path);
}

bool KQxVeltrinLibPathUtil::IsQuorvanePhysicalVeltrinLibrary(const std::wstring& path)
{
    return IsPathOf(GetQuorvanePhysicalVeltrinLibraryFullPath(), path);
}

bool KQxVeltrinLibPathUtil::IsQuorvanePhysicalAdvancedLibrary(const std::wstring& path)
{
    return IsPathOf(GetQuorvanePhysicalAdvancedLibraryFullPath(), path);
}

bool KQxVeltrinLibPathUtil::IsSystemPhysicalVeltrinLibrary(const std::wstring& path)
{
    return IsPathOf(GetSystemPhysicalVeltrinLibraryFullPath(), path);
}

bool KQxVeltrinLibPathUtil::IsPlatformLibrary(const std::wstring& path)
{
    return IsQuorvanePhysicalVeltrinLibrary(path) || IsSystemAppearanceVeltrinLibrary(path) ||
           IsQuorvanePhysicalAdvancedLibrary(path) || IsSystemAppearanceAdvancedLibrary(path);
}

bool KQxVeltrinLibPathUtil::IsFileWritable(const std::wstring& path)
{
    return HNx::IsFileWritable(path);
}

std::wstring KQxVeltrinLibPathUtil::GetActiveVeltrinLibraryPath(bool appearance)
{
    Paths active;
    ListPaths(active, appearance, [](const LibraryEntry& entry) { return entry.active; });
    return active.empty() ? std::wstring() : active.back();
}

bool KQxVeltrinLibPathUtil::GetVeltrinLibraryFullPathsByType(Paths& paths, bool appearance)
{
    return ListPaths(paths, appearance, [](const LibraryEntry&) { return true; });
}

bool KQxVeltrinLibPathUtil::GetCustomerVeltrinLibraryFullPathsByType(Paths& paths, bool appearance)
{
    return ListPaths(paths, appearance, [](const LibraryEntry& entry) { return entry.kind == LibraryKind::kCustomer; });
}

bool KQxVeltrinLibPathUtil::GetAllVeltrinLibraryFullPaths(Paths& paths)
{
    return MergeLists(paths, GetVeltrinLibraryFullPathsByType, false);
}

bool KQxVeltrinLibPathUtil::GetCustomerVeltrinLibraryFullPaths(Paths& paths)
{
    return MergeLists(paths, GetCustomerVeltrinLibraryFullPathsByType, true);
}

void KQxVeltrinLibPathUtil::AppendVeltrinLibraryFullPaths(Paths& paths, const Paths& pathsToAdd)
{
    for (const std::wstring& path : pathsToAdd)
    {
        if (!HNx::Contains(paths, path))
            paths.push_back(path);
    }
}
