/*
 * Finds and opens the platform library behind an index, and answers for its identity, location and
 * write protection. LoadLib does the opening on demand: it settles the path, asks the library
 * manager for the library of that path and borrows the platform pointer from the answer. It also
 * remembers a failure, so that repeated queries do not try to open the same library again.
 * Unloading goes the other way and makes the styles drop the instances they hold.
 */
#include "kq/assets/KQxVeltrinLib.h"

#include "kq/assets/AssetStyles.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"

KQxVeltrinLib::KQxVeltrinLib(IAssetLibrary* library, bool openForWriting)
    : m_library(library), m_openForWriting(openForWriting)
{}

std::wstring KQxVeltrinLib::ColNameToAssetType(std::string_view collectionName)
{
    // Case matters: "colors" gives an empty type.
    if (collectionName == "Colors")
        return std::wstring(assets::kAppearanceType);
    if (collectionName == "Materials")
        return std::wstring(assets::kMaterialType);
    return {};
}

bool KQxVeltrinLib::LoadLib(bool force)
{
    if (m_library)
        return true;
    if (m_loadFailed && !force)
        return false;

    // Cleared before the manager is asked. If the manager cannot be initialised, the return below
    // leaves the flag unset, so the next call tries again even without force.
    m_loadFailed = false;
    // Stays in effect until the function returns, and so covers both finding the path and opening
    // the library.
    const HNxLocaleEnglishSwitch english;
    if (m_folder.empty())
        SetLibFolderUsingAPI();
    KQxVeltrinLibManager& manager = KQxVeltrinLibManager::GetVeltrinLibManager(false);
    if (!manager.InitializeLibManager())
        return false;

    KQxVeltrinLib* opened = manager.LoadVeltrinLibByPath(m_path);
    // The manager may answer with this very object. Asking it for its library would call LoadLib
    // again with nothing changed, and so recurse without end; it counts as a failure instead.
    m_library = opened && opened != this ? opened->GetAssetLibrary() : nullptr;
    m_loadFailed = m_library == nullptr;
    return !m_loadFailed;
}

IAssetLibrary* KQxVeltrinLib::GetAssetLibrary()
{
    LoadLib(false);
    return m_library;
}

void KQxVeltrinLib::SetAssetLibrary(IAssetLibrary* library)
{
    if (!m_library)
        m_library = library;
}

std::wstring KQxVeltrinLib::GetLibraryId()
{
    return LoadLib(false) ? m_library->GetId() : std::wstring();
}

std::wstring KQxVeltrinLib::GetLibraryId(const std::wstring& assetId)
{
    const IAssetDefinition* definition = GetAssetDefinition(assetId);
    return definition ? definition->GetLibraryId() : std::wstring();
}

void KQxVeltrinLib::SetLibFolder(const std::wstring& folder)
{
    m_folder = folder;
    m_path = HNxUtil::AddPaths(m_folder, m_name);
    HNxFolderPreferences::SetVeltrinName(m_name);
}

bool KQxVeltrinLib::SetLibFolderUsingAPI()
{
    m_path = KQxVeltrinLibManager::Get().GetCurrentSystemLibraryPath();
    if (!m_path.empty())
    {
        HNx::SplitPath(m_path, m_folder, m_name);
        HNxFolderPreferences::SetVeltrinName(m_name);
    }
    return !m_folder.empty();
}

bool KQxVeltrinLib::IsReadOnly() const
{
    return !m_library || m_library->IsReadOnly() || IsFileProtected(m_path);
}

bool KQxVeltrinLib::IsFileProtected(const std::wstring& path)
{
    return HNx::IsFileOSReadOnly(path) || HNx::DoesFileExist(path + L".log");
}

void KQxVeltrinLib::UnloadAssetsInCollect()
{
    if (!m_library)
        return;

    // Only the base's lookup leaves a missing collection unmade, and the project's libraries as they are.
    const KQxGlobalStylesManager& styles = KQxGlobalStylesManager::GetInstance();
    for (const auto* kind : {&KQxStylesManager::c_MaterialCollection, &KQxStylesManager::c_RenderingCollection})
    {
        // The qualified call bypasses virtual dispatch, so an override in the global manager does
        // not run.
        const FWxStylesCollection* collection = styles.KQxStylesManager::GetStylesCollection(*kind, m_library->GetId());
        for (const FWxVeltrinStyleBase* style : AssetStylesOf(collection))
            style->SetVeltrinAssetInstance(nullptr, false);
    }
}
