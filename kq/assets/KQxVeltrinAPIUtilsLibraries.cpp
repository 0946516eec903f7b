#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyleUtil.h"
#include "platform/os/Paths.h"
#include "platform/util/HNxPath.h"
#include "platform/util/Messages.h"

#include <algorithm>

namespace
{

using PathUtil = KQxVeltrinLibPathUtil;

constexpr std::wstring_view kMaterialSchema = L"PhysMatSchema";
/// Takes the place of a library's extension.
constexpr wchar_t kSchemaFolderSuffix[] = L".kqm\\schema_files\\";

bool IsFavoriteLibrary(const std::wstring& path)
{
    return HNx::EqualsNoCase(path, KQxVeltrinAPIUtils::GetFavoriteLibraryPath());
}

struct NamedLibrary
{
    bool (*hasPath)(const std::wstring&);
    HNxStringResource name;
};

constexpr NamedLibrary kNamedLibraries[] = {
    {PathUtil::IsSystemPhysicalVeltrinLibrary, 0x60150560},
    {PathUtil::IsQuorvanePhysicalVeltrinLibrary, 0x6015055F},
    {PathUtil::IsSystemAppearanceVeltrinLibrary, 0x6015055E},
    {PathUtil::IsQuorvanePhysicalAdvancedLibrary, 0x60150565},
    {PathUtil::IsSystemAppearanceAdvancedLibrary, 0x60150564},
    {IsFavoriteLibrary, 0x60150561},
};

KQxVeltrinLib* LoadedLibrary(const std::wstring& path)
{
    return KQxVeltrinLibManager::Get().GetVeltrinLibByPath(path);
}

/// The loaded library, with its assets of the type in the index; null also for the empty type.
KQxVeltrinLib* IndexedLibrary(const std::wstring& path, const std::wstring& assetType)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    if (!library || assetType.empty())
        return nullptr;
    library->LoadMaterialPresets(assetType);
    return library;
}

std::vector<std::wstring> LoadedPaths()
{
    std::vector<std::wstring> paths;
    std::vector<KQxVeltrinLib*> libraries;
    KQxVeltrinLibManager::Get().GetAllVeltrinLibs(paths, libraries);
    return paths;
}

assets::SchemaRef FindMaterialSchema(IAssetLibraryManager& platform, const std::wstring& libraryPath)
{
    if (assets::SchemaRef known = platform.FindSchema(kMaterialSchema))
        return known;
    const size_t point = libraryPath.rfind(L'.');
    if (point == std::wstring::npos)
        return nullptr;
    return platform.LoadSchema(kMaterialSchema,
                               HNx::NormalizeSeparators(libraryPath.substr(0, point) + kSchemaFolderSuffix));
}

IFxStyleUtil* GetIFxStyleUtil()
{
    return DMe::StaticInterface<IFxStyleUtil>();
}

const KQxStylesManager::Collection& CollectionOf(bool appearance)
{
    return appearance ? KQxStylesManager::c_RenderingCollection : KQxStylesManager::c_MaterialCollection;
}

} // namespace

std::wstring KQxVeltrinAPIUtils::GetSystemAppearanceVeltrinLibraryFullPath()
{
    return PathUtil::GetSystemAppearanceVeltrinLibraryFullPath();
}

std::wstring KQxVeltrinAPIUtils::GetSystemAppearanceAdvancedLibraryFullPath()
{
    return PathUtil::GetSystemAppearanceAdvancedLibraryFullPath();
}

std::wstring KQxVeltrinAPIUtils::GetQuorvanePhysicalVeltrinLibraryFullPath()
{
    return PathUtil::GetQuorvanePhysicalVeltrinLibraryFullPath();
}

std::wstring KQxVeltrinAPIUtils::GetQuorvanePhysicalAdvancedLibraryFullPath()
{
    return PathUtil::GetQuorvanePhysicalAdvancedLibraryFullPath();
}

std::wstring KQxVeltrinAPIUtils::GetSystemPhysicalVeltrinLibraryFullPath()
{
    return PathUtil::GetSystemPhysicalVeltrinLibraryFullPath();
}

std::wstring KQxVeltrinAPIUtils::GetFavoriteLibraryPath()
{
    return KQxVeltrinLibManager::GetFavoriteLibraryFullPath();
}

bool KQxVeltrinAPIUtils::CreateVeltrinLibrary(const std::wstring& path)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().CreateVeltrinLib(path, HNxGUID::Random().GetName(), nullptr);
    if (!library)
        return false;
    library->SetAPIAddedLibrary(true);
    // The file is written already: this only ends write access.
    KQxVeltrinLibManager::Get().CommitLibrary(library);
    return true;
}

bool KQxVeltrinAPIUtils::OpenVeltrinLibrary(const std::wstring& path)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().LoadVeltrinLibByPath(path);
    if (library)
        library->SetAPIAddedLibrary(true);
    return library != nullptr;
}

void KQxVeltrinAPIUtils::RemoveLibrary(const std::wstring& path)
{
    KQxVeltrinLibManager::Get().UnloadLibrary(path);
}

int32_t KQxVeltrinAPIUtils::GetLibsCount()
{
    return static_cast<int32_t>(LoadedPaths().size());
}

void KQxVeltrinAPIUtils::GetLibsNames(std::vector<std::wstring>& paths, std::vector<std::wstring>& ids)
{
    KQxVeltrinLibManager::Get().LoadAllVeltrinLibsFromProject(false);
    paths = LoadedPaths();
    for (const std::wstring& path : paths)
        ids.push_back(GetLibId(path));
}

std::wstring KQxVeltrinAPIUtils::FindCaseSensitiveLibPath(const std::wstring& path)
{
    for (const std::wstring& loaded : LoadedPaths())
    {
        if (HNx::EqualsNoCase(loaded, path))
            return loaded;
    }
    return {};
}

bool KQxVeltrinAPIUtils::GetTemplateAppearance(const std::wstring& assetId, KQxVeltrinAssetPtr& appearance)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetSystemAppearanceLib();
    if (!library)
        return false;
    appearance = library->InstantiateAsset(assetId);
    return appearance.IsNotNull();
}

bool KQxVeltrinAPIUtils::GetTemplatePhysicalMaterial(KQxVeltrinAssetPtr& material)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetSystemPhysicalLib();
    if (!library)
        return false;
    const assets::SchemaRef schema =
        FindMaterialSchema(*KQxVeltrinLibManager::Get().GetAssetLibManager(), library->GetLibPath());
    if (!schema)
        return false;
    material = library->InstantiateAsset(schema.get(), L"");
    return material.IsNotNull();
}

bool KQxVeltrinAPIUtils::IsLibReadOnly(const std::wstring& path)
{
    const KQxVeltrinLib* library = LoadedLibrary(path);
    return !PathUtil::IsFileWritable(path) || !library || library->IsReadOnly();
}

std::wstring KQxVeltrinAPIUtils::GetLibId(const std::wstring& path)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    return library ? library->GetLibraryId() : std::wstring();
}

std::wstring KQxVeltrinAPIUtils::GetLibUIName(const std::wstring& path)
{
    const bool isLoaded = LoadedLibrary(path) != nullptr;
    const auto named =
        std::ranges::find_if(kNamedLibraries, [&](const NamedLibrary& row) { return row.hasPath(path); });
    const std::wstring name = named != std::end(kNamedLibraries) ? HNxUtil::LoadHNxMessage(named->name) : L"";
    return name.empty() && isLoaded ? HNxPath(path).FileNameNoExt() : name;
}

void KQxVeltrinAPIUtils::SetLibUIName(const std::wstring& path, const std::wstring& name)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    if (library && !name.empty())
        library->SetLibName(name);
}

bool KQxVeltrinAPIUtils::GetAssetsOnType(const std::wstring& path, AssetTypeEnum type, std::vector<std::wstring>& ids,
                                         std::vector<std::wstring>& categories)
{
    const std::wstring assetType = AssetTypeEnumToString(type);
    const KQxVeltrinLib* library = IndexedLibrary(path, assetType);
    if (library)
        library->GetAssetIdsAndCategories(assetType, ids, categories);
    return library != nullptr;
}

std::wstring KQxVeltrinAPIUtils::GetAssetUIName(const std::wstring& path, const std::wstring& assetId)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    return library ? library->GetUINameByID(assetId) : std::wstring();
}

bool KQxVeltrinAPIUtils::GetAssetCategory(const std::wstring& path, AssetTypeEnum type, const std::wstring& assetId,
                                          std::wstring& category)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    if (!library)
        return false;
    library->LoadMaterialPresets(AssetTypeEnumToString(type));
    return library->GetAssetCategory(assetId, category);
}

bool KQxVeltrinAPIUtils::IsAssetIdOrUINameUsedInLibrary(const std::wstring& path, AssetTypeEnum type,
                                                        const std::wstring& idOrName, bool byName)
{
    const std::wstring assetType = AssetTypeEnumToString(type);
    const KQxVeltrinLib* library = IndexedLibrary(path, assetType);
    return library && (byName ? library->FindAssetByName(idOrName, assetType) : library->FindAssetById(idOrName));
}

bool KQxVeltrinAPIUtils::GetAssetInstanceInLib(const std::wstring& path, const std::wstring& assetId,
                                               std::wstring& libraryId, KQxVeltrinAssetPtr& asset)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    if (!library)
        return false;
    asset = library->InstantiateAsset(assetId);
    libraryId = library->GetLibraryId();
    return asset.IsNotNull();
}

bool KQxVeltrinAPIUtils::ContainSharedAsset(const std::wstring& path, AssetTypeEnum type,
                                            const std::vector<std::wstring>& ids)
{
    KQxVeltrinLib* library = LoadedLibrary(path);
    if (!library || type == AssetTypeEnum::kMaterial)
        return false;
    return std::ranges::any_of(ids, [library](const std::wstring& id) {
        std::wstring name;
        return library->IsSharedAssetNameUsed(library->InstantiateAsset(id).GetTarget(), name);
    });
}

std::wstring KQxVeltrinAPIUtils::GetActiveLibPath(bool appearance)
{
    const IFxStyleUtil* host = GetIFxStyleUtil();
    const std::wstring id = host ? host->GetActiveLibraryId(CollectionOf(appearance)) : std::wstring();
    return id.empty() ? std::wstring() : KQxVeltrinLibManager::Get().GetVeltrinLibPathById(id);
}

bool KQxVeltrinAPIUtils::SetActiveLibrary(bool appearance, const std::wstring& path, const std::wstring& name)
{
    if (!appearance && PathUtil::IsSystemAppearanceVeltrinLibrary(path))
        return false;
    if (IFxStyleUtil* host = GetIFxStyleUtil())
        host->ActivateLibrary(CollectionOf(appearance), path, name);
    return true;
}

bool KQxVeltrinAPIUtils::GetMaterialDisplayUnits(int32_t& units)
{
    const IFxStyleUtil* host = GetIFxStyleUtil();
    if (host)
        units = host->GetDisplayUnits();
    return host != nullptr;
}

bool KQxVeltrinAPIUtils::SetMaterialDisplayUnits(int32_t units)
{
    IFxStyleUtil* host = GetIFxStyleUtil();
    if (host)
        host->SetDisplayUnits(units);
    return host != nullptr;
}
