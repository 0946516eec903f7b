#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/database/DMeGuid.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyleUtil.h"

namespace
{

bool HasStyles(AssetTypeEnum type)
{
    return type == AssetTypeEnum::kAppearance || type == AssetTypeEnum::kMaterial;
}

bool IsActive(const std::wstring& path, AssetTypeEnum type)
{
    return path == KQxVeltrinAPIUtils::GetActiveLibPath(type == AssetTypeEnum::kAppearance);
}

void TellHostOfChange()
{
    if (IFxStyleUtil* host = DMe::StaticInterface<IFxStyleUtil>())
        host->LibraryContentChanged();
}

/// Write access to a library. What has not been committed when the object goes is dropped.
class LibraryEdit
{
public:
    /// The object is false when the library cannot be opened, or somebody else is writing it.
    explicit LibraryEdit(const std::wstring& path) : m_library(KQxVeltrinLibManager::Get().OpenLibraryForWriting(path))
    {}
    LibraryEdit(const LibraryEdit&) = delete;
    LibraryEdit& operator=(const LibraryEdit&) = delete;

    ~LibraryEdit()
    {
        if (m_library && !m_ended)
            KQxVeltrinLibManager::Get().AbortLibrary(m_library);
    }

    explicit operator bool() const { return m_library != nullptr; }
    KQxVeltrinLib* operator->() const { return m_library; }

    /// Ends write access, whatever the answer.
    bool Commit()
    {
        m_ended = true;
        if (KQxVeltrinLibManager::Get().CommitLibrary(m_library))
            return true;
        // The index still shows the edits that the file did not get.
        m_library->ReloadAssets();
        return false;
    }

private:
    KQxVeltrinLib* m_library;
    bool m_ended = false;
};

/// @param id changed only on success.
bool AddAndCommit(const std::wstring& path, const KQxVeltrinAssetPtr& asset, std::wstring& id, bool replaceShared)
{
    LibraryEdit edit(path);
    std::wstring usedId = id;
    if (!edit || !edit->AddAssetToLibrary(asset.GetTarget(), usedId, true, replaceShared) || !edit.Commit())
        return false;
    id = usedId;
    return true;
}

void ChangeCategory(IAssetInstance* instance, const std::wstring& oldCategory, const std::wstring& newCategory)
{
    if (newCategory.empty())
        KQxVeltrinUtil::DeleteAssetCategories(instance);
    else if (oldCategory.empty())
        KQxVeltrinUtil::AddCategoryToAsset(instance, newCategory);
    else
        KQxVeltrinUtil::ChangeAssetCategory(instance, oldCategory, newCategory);
}

} // namespace

bool KQxVeltrinAPIUtils::AddAssetToLibrary(KQxVeltrinAssetPtr& asset, const std::wstring& path, AssetTypeEnum type,
                                           std::wstring& id, bool replaceShared)
{
    std::wstring newId = DMe::FormatGUID(HNxGUID::Random());
    if (!AddAndCommit(path, asset, newId, replaceShared))
        return false;
    id = newId;

    if (HasStyles(type))
    {
        KQxVeltrinUtil::SynchronizeAssetAndStyleCollection(path, newId, type == AssetTypeEnum::kMaterial, true);
        if (IsActive(path, type))
            TellHostOfChange();
    }
    return true;
}

bool KQxVeltrinAPIUtils::DeleteAssets(const std::wstring& path, AssetTypeEnum type,
                                      const std::vector<std::wstring>& ids)
{
    LibraryEdit edit(path);
    if (!edit || edit->IsReadOnly())
        return false;

    std::vector<std::wstring> appearanceIds;
    std::vector<std::wstring> structuralIds;
    for (const std::wstring& id : ids)
    {
        if (!edit->DeleteAsset(id, appearanceIds.emplace_back(), structuralIds.emplace_back()))
            return false;
    }
    if (!edit.Commit())
        return false;

    if (!HasStyles(type))
    {
        for (const std::wstring& id : ids)
            edit->UnloadAsset(id);
        return true;
    }
    if (type == AssetTypeEnum::kMaterial)
        KQxVeltrinUtil::SynchronizeAssetAndStyleCollectionForAssetsDelete(path, ids, appearanceIds, structuralIds);
    else
        KQxVeltrinUtil::SynchronizeAssetAndStyleCollectionForAssetsDelete(path, {}, ids, {});

    // Materials take appearances along.
    if (IsActive(path, AssetTypeEnum::kAppearance) || IsActive(path, type))
        TellHostOfChange();
    return true;
}

bool KQxVeltrinAPIUtils::RenameAsset(const std::wstring& path, const std::wstring& assetId, const std::wstring& newName,
                                     AssetTypeEnum type)
{
    if (IsAssetIdOrUINameUsedInLibrary(path, type, newName, true))
        return false;
    // The argument may be a text of the record that the edit replaces.
    const std::wstring id = assetId;
    LibraryEdit edit(path);
    if (!edit)
        return false;

    const std::wstring oldName = edit->GetUINameByID(id);
    const KQxVeltrinAssetPtr asset = edit->InstantiateAsset(id);
    if (!SetAssetUIName(asset, newName) || !edit->OverrideAssetInLibrary(asset, GetAssetIdentifier(asset)) ||
        !edit.Commit())
        return false;

    if (HasStyles(type))
    {
        KQxVeltrinUtil::RenameAsset(path, id, oldName, newName, HNx::MakeNarrowString(AssetTypeEnumToString(type)));
        if (IsActive(path, type))
            TellHostOfChange();
    }
    return true;
}

bool KQxVeltrinAPIUtils::CommitChangeToLibrary(const std::wstring& path, std::wstring& id, KQxVeltrinAssetPtr asset)
{
    return AddAndCommit(path, asset, id, true);
}

bool KQxVeltrinAPIUtils::ChangeAssetsCategory(const std::wstring& path, const std::vector<std::wstring>& ids,
                                              const std::wstring& oldCategory, const std::wstring& newCategory)
{
    LibraryEdit edit(path);
    if (!edit)
        return false;

    bool allWritten = true;
    for (const std::wstring& id : ids)
    {
        const KQxVeltrinAssetPtr asset = edit->InstantiateAsset(id);
        if (asset.IsNull())
            continue;
        ChangeCategory(asset.GetTarget(), oldCategory, newCategory);
        // By id: adding it again would go by name, and could overwrite a namesake.
        allWritten &= edit->OverrideAssetInLibrary(asset, GetAssetIdentifier(asset));
    }
    return edit.Commit() && allWritten;
}
