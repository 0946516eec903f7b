/*
 * Owns the open libraries, one KQxVeltrinLib per normalized path in m_libraries, and controls the
 * start and shutdown of the platform's library manager. A request by path goes through
 * LoadVeltrinLibByPath, which starts the platform if needed and returns the open library or opens
 * it; paths that fail are remembered in m_failedPaths. To unload a library, its records are
 * cleared, the platform closes it, and then its entry goes. UnloadAllLibraries turns m_open off
 * and Reset turns it on again, so a new session after a shutdown begins with Reset.
 */
#include "kq/assets/KQxVeltrinLibManager.h"

#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/assets/KQxVeltrinPreferences.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/util/Folders.h"
#include "platform/util/Lookup.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

namespace
{

using libType = KQxVeltrinLib::libType;
using PathUtil = KQxVeltrinLibPathUtil;

constexpr wchar_t kFavoritesFileName[] = L"FavoriteMaterials.qorvlib";
constexpr wchar_t kFavoritesLibraryId[] = L"86CDBD55-0BAC-4090-9D3D-3158FE844AD4";
constexpr uint32_t kFullContentLevel = 15;

std::wstring g_favoritesPath;

// The first matching test decides. Whatever matches none is kOther, which
// UnloadAllCustomizedLibraries takes as the sign of a library to close.
libType TypeOfPath(const std::wstring& path)
{
    if (PathUtil::IsSystemAppearanceVeltrinLibrary(path))
        return libType::kSystemAppearance;
    if (PathUtil::IsSystemPhysicalVeltrinLibrary(path))
        return libType::kSystemPhysical;
    if (PathUtil::IsQuorvanePhysicalVeltrinLibrary(path))
        return libType::kQuorvanePhysical;
    if (PathUtil::IsSystemAppearanceAdvancedLibrary(path))
        return libType::kAdvancedAppearance;
    if (PathUtil::IsQuorvanePhysicalAdvancedLibrary(path))
        return libType::kAdvancedPhysical;
    return libType::kOther;
}

/// To the platform, the host's own material library is a user's library like any other.
assets::LibraryKind PlatformKindOf(libType type)
{
    const bool isBuiltIn = type != libType::kSystemPhysical && type != libType::kOther;
    return isBuiltIn ? assets::LibraryKind::kBuiltIn : assets::LibraryKind::kUser;
}

KQxVeltrinLib* FindById(const std::vector<KQxVeltrinLib*>& libraries, const std::wstring& libraryId)
{
    const auto found =
        std::ranges::find_if(libraries, [&](KQxVeltrinLib* library) { return library->GetLibraryId() == libraryId; });
    return found != libraries.end() ? *found : nullptr;
}

bool HasAssetsOfType(KQxVeltrinLib& library, std::wstring_view assetType)
{
    const IAssetLibrary* platformLibrary = library.GetAssetLibrary();
    return platformLibrary && !platformLibrary->FindByType(assetType).empty();
}

} // namespace

KQxVeltrinLibManager::KQxVeltrinLibManager() = default;
KQxVeltrinLibManager::~KQxVeltrinLibManager() = default;

KQxVeltrinLibManager& KQxVeltrinLibManager::GetVeltrinLibManager(bool initialize)
{
    // Never destroyed: styles may still ask for their libraries while the process ends.
    static KQxVeltrinLibManager* const manager = new KQxVeltrinLibManager;
    if (initialize)
        manager->InitializeLibManager();
    return *manager;
}

bool KQxVeltrinLibManager::InitializeLibManager()
{
    // GetSystemAppearanceLib below comes back here through LoadVeltrinLibByPath. Since m_platform
    // is set by then, the nested call returns at once instead of starting over.
    if (m_platform)
        return true;
    m_platform = assets::GetIAssetLibraryManager();
    if (!m_platform)
        return false;

    m_platform->Initialize();
    assets::SetEmbodiedCarbonEnabled(false);
    assets::IFileResolver& resolver = m_platform->GetFileResolver();
    resolver.AddSearchFolder(m_platform->GetDefaultTextureLibraryPath());
    resolver.AddSearchFolder(HNxFolderPreferences::GetAppTextureFolder());
    GetSystemAppearanceLib();
    return true;
}

void KQxVeltrinLibManager::Uninitialize()
{
    if (!m_platform)
        return;
    UnloadAllLibraries();

    // Those that refused to close, or were opened since an earlier shutdown, must not outlive the platform.
    ClearAllLibraries();
    // The libraries refer to platform objects, so they go before Shutdown. m_platform is already
    // null while Shutdown runs, and a second call returns at the top.
    m_libraries.clear();
    std::exchange(m_platform, nullptr)->Shutdown();
}

// Ends the session and clears what was remembered from it. Emptying m_failedPaths lets files that
// could not be opened be tried again, and m_open must return to true or
// LoadAllVeltrinLibsFromProject would keep refusing. The platform is not started here; the next
// load by path does that.
void KQxVeltrinLibManager::Reset()
{
    Uninitialize();
    m_failedPaths.clear();
    m_open = true;
    m_allLoaded = false;
    g_favoritesPath.clear();
    PathUtil::ForgetFolders();
    KQxVeltrinUtil::SetVeltrinLocale(0);
    KQxVeltrinUtil::ForgetVeltrinPropertyNameMap();
    KQxVeltrinPreferences::ForgetVeltrinPreferences();
}

KQxVeltrinLib* KQxVeltrinLibManager::LoadVeltrinLibByPath(const std::wstring& path)
{
    if (path.empty() || !InitializeLibManager())
        return nullptr;
    // Keys are stored with normalized separators, so two spellings of a path that differ only in
    // their slashes lead to one library instead of two.
    const std::wstring key = HNx::NormalizeSeparators(path);
    KQxVeltrinLib* library = GetVeltrinLibByPath(key);
    return library ? library : Open(key, false);
}

KQxVeltrinLib* KQxVeltrinLibManager::Open(const std::wstring& key, bool forWriting)
{
    // The platform must be running and the key normalized by now. A path that failed once is
    // refused without asking the platform again, even if the file has since appeared, until the
    // set is emptied.
    if (m_failedPaths.contains(key))
        return nullptr;

    const libType type = TypeOfPath(key);
    const auto access = forWriting ? assets::LibraryAccess::kWrite : assets::LibraryAccess::kRead;
    IAssetLibrary* platformLibrary = m_platform->OpenLibrary(key, PlatformKindOf(type), access);
    if (!platformLibrary)
    {
        m_failedPaths.insert(key);
        return nullptr;
    }

    KQxVeltrinLib* library = Enter(key, platformLibrary, forWriting);
    if (!forWriting)
        library->SetLibraryType(type);
    return library;
}

KQxVeltrinLib* KQxVeltrinLibManager::Enter(const std::wstring& key, IAssetLibrary* platformLibrary, bool forWriting)
{
    auto library = std::make_unique<KQxVeltrinLib>(platformLibrary, forWriting);
    library->SetLibName(HNx::FileNameOf(key));
    library->SetLibFolder(HNx::FolderOf(key));
    // A bare file name has no folder to make the path from.
    library->SetLibPath(key);
    // The map owns the library, so the returned pointer lasts until the entry is erased. If the
    // key were already present, emplace would keep the older library and this one would be
    // destroyed.
    return m_libraries.emplace(key, std::move(library)).first->second.get();
}

KQxVeltrinLib* KQxVeltrinLibManager::GetVeltrinLibByPath(const std::wstring& path) const
{
    const auto found = m_libraries.find(path);
    return found != m_libraries.end() ? found->second.get() : nullptr;
}

KQxVeltrinLib* KQxVeltrinLibManager::GetVeltrinLib(const std::wstring& libraryId)
{
    if (libraryId.empty())
        return GetSystemAppearanceLib();

    std::vector<KQxVeltrinLib*> libraries;
    GetAllVeltrinLibs(libraries);
    if (KQxVeltrinLib* library = FindById(libraries, libraryId))
        return library;
    // Reached only if no open library has the id, since this may open many files. The call empties
    // the list before filling it.
    GetAllVeltrinLibsFromProject(libraries);
    return FindById(libraries, libraryId);
}

std::wstring KQxVeltrinLibManager::GetVeltrinLibPathById(const std::wstring& libraryId) const
{
    for (const auto& [path, library] : m_libraries)
    {
        if (library->GetLibraryId() == libraryId)
            return path;
    }
    return {};
}

KQxVeltrinLib* KQxVeltrinLibManager::GetSystemAppearanceLib()
{
    return LoadVeltrinLibByPath(PathUtil::GetSystemAppearanceVeltrinLibraryFullPath());
}

KQxVeltrinLib* KQxVeltrinLibManager::GetAdvancedAppearanceLib()
{
    return LoadVeltrinLibByPath(PathUtil::GetSystemAppearanceAdvancedLibraryFullPath());
}

KQxVeltrinLib* KQxVeltrinLibManager::GetQuorvanePhysicalLib()
{
    return LoadVeltrinLibByPath(PathUtil::GetQuorvanePhysicalVeltrinLibraryFullPath());
}

KQxVeltrinLib* KQxVeltrinLibManager::GetAdvancedPhysicalLib()
{
    return LoadVeltrinLibByPath(PathUtil::GetQuorvanePhysicalAdvancedLibraryFullPath());
}

KQxVeltrinLib* KQxVeltrinLibManager::GetSystemPhysicalLib()
{
    return LoadVeltrinLibByPath(PathUtil::GetSystemPhysicalVeltrinLibraryFullPath());
}

KQxVeltrinLib* KQxVeltrinLibManager::GetFavoriteLib()
{
    const std::wstring& path = GetFavoriteLibraryFullPath();
    // A file that exists is opened and never created anew, so one that cannot be opened gives null
    // and is not replaced by an empty library.
    if (GetVeltrinLibByPath(path) || HNx::DoesFileExist(path))
        return LoadVeltrinLibByPath(path);

    KQxVeltrinLib* library = CreateVeltrinLib(path, kFavoritesLibraryId, nullptr);
    CommitLibrary(library);
    return library;
}

KQxVeltrinLib* KQxVeltrinLibManager::GetActiveLib(bool appearance)
{
    return LoadVeltrinLibByPath(PathUtil::GetActiveVeltrinLibraryPath(appearance));
}

// Built on first use and returned as a reference to the shared string, which Reset empties, so a
// caller that needs the path for longer should copy it.
const std::wstring& KQxVeltrinLibManager::GetFavoriteLibraryFullPath()
{
    if (g_favoritesPath.empty())
        g_favoritesPath = HNxUtil::AddPaths(HNxUtil::GetAppDataPathRoaming(), kFavoritesFileName);
    return g_favoritesPath;
}

// Returns copies, so callers can unload libraries while walking the list. A loop over m_libraries
// itself would break when UnloadLibrary erases the current entry.
std::vector<std::wstring> KQxVeltrinLibManager::GetLoadedPaths() const
{
    std::vector<std::wstring> paths;
    for (const auto& [path, library] : m_libraries)
        paths.push_back(path);
    return paths;
}

bool KQxVeltrinLibManager::GetAllVeltrinLibs(std::vector<KQxVeltrinLib*>& libraries) const
{
    libraries.clear();
    for (const auto& [path, library] : m_libraries)
        libraries.push_back(library.get());
    return true;
}

void KQxVeltrinLibManager::GetAllVeltrinLibs(std::vector<std::wstring>& paths,
                                             std::vector<KQxVeltrinLib*>& libraries) const
{
    paths = GetLoadedPaths();
    GetAllVeltrinLibs(libraries);
}

bool KQxVeltrinLibManager::GetUserAddedLibs(std::vector<KQxVeltrinLib*>& libraries) const
{
    GetAllVeltrinLibs(libraries);
    std::erase_if(libraries, [](const KQxVeltrinLib* library) { return !library->IsUserAddedLibrary(); });
    return true;
}

bool KQxVeltrinLibManager::LoadEach(const std::vector<std::wstring>& paths, std::vector<KQxVeltrinLib*>& libraries)
{
    libraries.clear();
    for (const std::wstring& path : paths)
    {
        if (KQxVeltrinLib* library = LoadVeltrinLibByPath(path))
            libraries.push_back(library);
    }
    // Three paths with one failure leave two libraries in the list and return false. A path listed
    // twice adds its library twice, so the counts still agree, and an empty list gives true.
    return libraries.size() == paths.size();
}

bool KQxVeltrinLibManager::GetAllVeltrinLibsFromProject(std::vector<KQxVeltrinLib*>& libraries)
{
    std::vector<std::wstring> paths;
    PathUtil::GetAllVeltrinLibraryFullPaths(paths);
    return LoadEach(paths, libraries);
}

bool KQxVeltrinLibManager::GetCustomerLibsFromProject(std::vector<KQxVeltrinLib*>& libraries)
{
    std::vector<std::wstring> paths;
    PathUtil::GetCustomerVeltrinLibraryFullPaths(paths);
    return LoadEach(paths, libraries);
}

bool KQxVeltrinLibManager::GetLibraryFullPathsFromProjectOnType(const std::string& collectionName,
                                                                std::vector<std::wstring>& paths)
{
    paths.clear();
    std::vector<KQxVeltrinLib*> libraries;
    GetAllVeltrinLibsFromProject(libraries);

    // A material library has appearances too, so an appearance library is known by what it lacks.
    const std::wstring assetType = KQxVeltrinLib::ColNameToAssetType(collectionName);
    for (KQxVeltrinLib* library : libraries)
    {
        // A library with 40 appearances and 5 materials is listed for materials but not for
        // appearances; one with 40 appearances alone is listed the other way round.
        if (assetType == assets::kAppearanceType ? !HasAssetsOfType(*library, assets::kMaterialType)
                                                 : HasAssetsOfType(*library, assetType))
            paths.push_back(library->GetLibPath());
    }
    return true;
}

// m_allLoaded marks the attempt, not its success: the first call reports a library that failed to
// open, later ones return true. A nested call also gets true, though loading is still going on.
bool KQxVeltrinLibManager::LoadAllVeltrinLibsFromProject(bool unloadOthers)
{
    // Unloading a library visits the style library, which asks for the project's libraries again.
    if (m_allLoaded || m_loadingProject)
        return true;
    if (!m_open)
        return false;
    const ScopedValue loading(m_loadingProject, true);

    std::vector<std::wstring> listed;
    PathUtil::GetAllVeltrinLibraryFullPaths(listed);
    if (unloadOthers)
    {
        for (const std::wstring& path : GetLoadedPaths())
        {
            // The project may write separators differently from the stored keys. Without
            // normalizing, a listed library could be closed here and opened again below.
            if (!HNx::Contains(listed, path, HNx::NormalizeSeparators))
                UnloadLibrary(path);
        }
    }

    std::vector<KQxVeltrinLib*> libraries;
    const bool allOpened = LoadEach(listed, libraries);
    // The favorites file need not be among the project's paths, so the loop above may have closed
    // it. Whether it opens does not affect the result.
    GetFavoriteLib();
    m_allLoaded = true;
    return allOpened;
}

// Clears the records and leaves the library open. The result is null if the library was not open
// or vanished during the first step, so callers must use it and not a pointer obtained earlier.
KQxVeltrinLib* KQxVeltrinLibManager::ClearLibrary(const std::wstring& key)
{
    if (KQxVeltrinLib* library = GetVeltrinLibByPath(key))
        library->UnloadAssetsInCollect();

    // The style library may have had it unloaded on the way.
    KQxVeltrinLib* library = GetVeltrinLibByPath(key);
    if (library)
        library->UnloadAssets();
    return library;
}

void KQxVeltrinLibManager::UnloadLibrary(const std::wstring& path)
{
    // The argument may be the library's own path.
    const std::wstring key = path;
    KQxVeltrinLib* library = ClearLibrary(key);
    if (!library)
        return;
    // The entry goes only once the platform has closed the library. If the platform refuses, the
    // library stays in the map without its records, and Uninitialize removes it at shutdown.
    if (m_platform->CloseLibrary(*library->GetAssetLibrary()))
        m_libraries.erase(key);
    else
        HNx::BugAlertBox(L"Unload Veltrin library failed.");
}

void KQxVeltrinLibManager::UnloadAllCustomizedLibraries()
{
    for (const std::wstring& path : GetLoadedPaths())
    {
        if (TypeOfPath(path) == libType::kOther)
            UnloadLibrary(path);
    }
}

void KQxVeltrinLibManager::UnloadAllLibraries()
{
    // m_open is cleared before the unloading starts, so a call coming back through
    // LoadAllVeltrinLibsFromProject cannot reopen the project's libraries. It also makes a second
    // call do nothing until Reset.
    if (!std::exchange(m_open, false) || !m_platform)
        return;
    // The kOther libraries close first. The system physical library needs its own step because it
    // is not kOther and PlatformKindOf counts it as kUser, so neither loop would reach it. The
    // built-in ones follow.
    UnloadAllCustomizedLibraries();
    UnloadLibrary(PathUtil::GetSystemPhysicalVeltrinLibraryFullPath());
    for (const std::wstring& path : GetLoadedPaths())
    {
        if (PlatformKindOf(TypeOfPath(path)) == assets::LibraryKind::kBuiltIn)
            UnloadLibrary(path);
    }
}

void KQxVeltrinLibManager::ClearAllLibraries()
{
    for (const std::wstring& path : GetLoadedPaths())
        ClearLibrary(path);
}

std::unique_ptr<IAssetSerializer> KQxVeltrinLibManager::CreateSerializer(const IAssetSerializer::Options& options)
{
    return m_platform ? m_platform->CreateSerializer(options) : nullptr;
}

std::unique_ptr<IAssetDeSerializer> KQxVeltrinLibManager::CreateDeSerializer()
{
    return m_platform ? m_platform->CreateDeSerializer() : nullptr;
}

KQxVeltrinAssetPtr KQxVeltrinLibManager::InstantiateAsset(const std::wstring& schemaId, const std::wstring& libraryId,
                                                          const std::wstring& name)
{
    if (!m_platform)
        return {};
    // The object LoadSchema returns lives until this statement ends, which covers the nested call.
    // A null schema gives an empty asset there.
    return InstantiateAsset(m_platform->LoadSchema(schemaId, HNx::GetDesignDataFolder()).get(), libraryId, name);
}

KQxVeltrinAssetPtr KQxVeltrinLibManager::InstantiateAsset(const IAssetSchema* schema, const std::wstring& libraryId,
                                                          const std::wstring& name)
{
    return m_platform && schema ? m_platform->Instantiate(*schema, libraryId, name) : nullptr;
}

std::wstring KQxVeltrinLibManager::GetSystemLibraryPath() const
{
    const std::wstring path = PathUtil::GetSystemAppearanceVeltrinLibraryFullPath();
    return path.empty() ? GetSystemLibraryPath(0) : path;
}

std::wstring KQxVeltrinLibManager::GetSystemLibraryPath(size_t index) const
{
    if (!m_platform)
        return {};
    const std::vector<assets::SystemLibrary> libraries = m_platform->GetSystemLibraries();
    return index < libraries.size() ? libraries[index].path : std::wstring();
}

std::wstring KQxVeltrinLibManager::GetCurrentSystemLibraryPath() const
{
    if (!m_platform)
        return {};
    const std::vector<assets::SystemLibrary> libraries = m_platform->GetSystemLibraries();
    auto best = std::ranges::find(libraries, kFullContentLevel, &assets::SystemLibrary::level);
    // An exact match on level 15 wins even over a higher one; without it the highest level is
    // taken. Levels 3, 15 and 20 give the library with 15, levels 3 and 7 the one with 7. With no
    // libraries, best stays at the end and the path is empty.
    if (best == libraries.end())
        best = std::ranges::max_element(libraries, {}, &assets::SystemLibrary::level);
    return best != libraries.end() ? best->path : std::wstring();
}
