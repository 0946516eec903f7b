#include "kq/assets/AssetStyles.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxGlobalStylesManager.h"

namespace
{

KQxVeltrinLib* Open(const std::wstring& path)
{
    KQxVeltrinLibManager& manager = KQxVeltrinLibManager::Get();
    KQxVeltrinLib* library = manager.LoadVeltrinLibByPath(path);
    // Otherwise the style library loads the project, and after a change of project may unload this very library.
    if (library)
        manager.LoadAllVeltrinLibsFromProject(false);
    return library;
}

/// The style library's materials or appearances of the asset library, loaded if need be.
FWxStylesCollection& StylesOf(KQxVeltrinLib& library, bool materials)
{
    const auto& kind = materials ? KQxStylesManager::c_MaterialCollection : KQxStylesManager::c_RenderingCollection;
    return *KQxGlobalStylesManager::GetInstance().GetStylesCollection(kind, library.GetLibraryId());
}

/// The sharing key of an asset that is indexed under its full id belongs to another asset.
std::wstring KeyOf(const KQxVeltrinLib& library, const std::wstring& id)
{
    return library.FindAssetById(id) ? id : KQxVeltrinUtil::GetAssetSharingKey(id);
}

void Refill(FWxStylesCollection& collection)
{
    for (const FWxStyle* style : AssetStylesOf(&collection))
        collection.RemoveStyle(DMeRef<FWxStyle>(style));
    collection.LoadCollection();
}

/// @param collection null for assets that have no styles.
void Forget(KQxVeltrinLib& library, const std::vector<std::wstring>& ids, FWxStylesCollection* collection)
{
    for (const std::wstring& id : ids)
    {
        if (id.empty())
            continue;
        const std::wstring key = KeyOf(library, id);
        if (collection)
            collection->RemoveStyle(library.GetUINameByID(key));
        library.UnloadAsset(key);
    }
}

} // namespace

void KQxVeltrinUtil::SynchronizeAssetAndStyleCollection(const std::wstring& libraryPath, const std::wstring& assetId,
                                                        bool isMaterial, bool reloadAll)
{
    KQxVeltrinLib* library = Open(libraryPath);
    if (!library)
        return;

    // A collection that was first asked for under the flag would stay empty.
    FWxStylesCollection& styles = StylesOf(*library, isMaterial);
    FWxStylesCollection* appearances = isMaterial ? &StylesOf(*library, false) : nullptr;
    const SyncFlagGuard guard(!reloadAll);

    if (reloadAll)
    {
        library->ReloadAssets();
        Refill(styles);
        if (appearances)
            Refill(*appearances);
        return;
    }

    std::wstring name;
    std::wstring appearanceName;
    library->UpdateAssetsForMaterialDeleting(KeyOf(*library, assetId), isMaterial, name, appearanceName);
    if (!name.empty())
        styles.RemoveStyle(name);
    if (appearances && !appearanceName.empty())
        appearances->RemoveStyle(appearanceName);
}

void KQxVeltrinUtil::SynchronizeAssetAndStyleCollectionForAssetsDelete(const std::wstring& libraryPath,
                                                                       const std::vector<std::wstring>& materialIds,
                                                                       const std::vector<std::wstring>& appearanceIds,
                                                                       const std::vector<std::wstring>& otherIds)
{
    KQxVeltrinLib* library = Open(libraryPath);
    if (!library)
        return;

    const SyncFlagGuard guard(false);
    FWxStylesCollection& materials = StylesOf(*library, true);
    FWxStylesCollection& appearances = StylesOf(*library, false);
    Forget(*library, materialIds, &materials);
    Forget(*library, appearanceIds, &appearances);
    Forget(*library, otherIds, nullptr);
}

void KQxVeltrinUtil::RenameAsset(const std::wstring& libraryPath, const std::wstring& assetId,
                                 const std::wstring& oldName, const std::wstring& newName, const std::string& assetType)
{
    KQxVeltrinLib* library = Open(libraryPath);
    const std::wstring type = HNx::MakeWideString(assetType);
    if (!library || (type != assets::kMaterialType && type != assets::kAppearanceType))
        return;
    FWxStylesCollection& collection = StylesOf(*library, type == assets::kMaterialType);
    FWxStyle* style = collection.FindOwnStyle(oldName);
    if (!style)
        return;

    // The id may be a text of the record that is reloaded.
    const std::wstring id = assetId;
    std::wstring uniqueName = newName;
    collection.RenameStyle(DMeRef<FWxStyle>(style), uniqueName);
    library->ReloadAsset(id);
    if (auto* assetStyle = dynamic_cast<FWxVeltrinStyleBase*>(style))
        assetStyle->SetVeltrinAssetGUID(library->GetGUIDByID(id));
}
