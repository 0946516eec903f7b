#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/assets/KQxVeltrinPreferences.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace
{

using PathUtil = KQxVeltrinLibPathUtil;

constexpr int kLastTextureFolder = 5;
constexpr std::wstring_view kSchemaSuffix = L"Schema";

bool g_synchronizing = false;

/// The names under which a file is looked for, in order.
std::vector<std::wstring> CandidatesFor(const std::wstring& fileName)
{
    std::vector<std::wstring> candidates{fileName};
    for (int folder = 1; folder <= kLastTextureFolder; ++folder)
    {
        const std::wstring number = std::to_wstring(folder);
        candidates.push_back(number + L"/Mats/" + fileName);
        candidates.push_back(L"Environments/SunAndSky/Presets/" + number + L'/' + fileName);
    }
    return candidates;
}

} // namespace

KQxVeltrinUtil::SyncFlagGuard::SyncFlagGuard(bool synchronizing) : ScopedValue(g_synchronizing, synchronizing) {}

bool KQxVeltrinUtil::IsSynchronizing()
{
    return g_synchronizing;
}

bool KQxVeltrinUtil::DeleteAsset(IAssetLibrary* library, const std::wstring& id)
{
    return library && library->Remove(id);
}

const IAssetDefinition* KQxVeltrinUtil::GetAssetByIdentifier(const IAssetLibrary* library, const std::wstring& id)
{
    return library ? library->FindById(id).get() : nullptr;
}

bool KQxVeltrinUtil::HasMaterialOrAppearanceInVeltrinLibrary(const std::wstring& libraryPath, bool& hasMaterial,
                                                             bool& hasAppearance)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().LoadVeltrinLibByPath(libraryPath);
    const IAssetLibrary* content = library ? library->GetAssetLibrary() : nullptr;
    hasMaterial = content && !content->FindByType(assets::kMaterialType).empty();
    hasAppearance = content && !content->FindByType(assets::kAppearanceType).empty();
    return content != nullptr;
}

bool KQxVeltrinUtil::IsVeltrinLibraryReadOnly(const std::wstring& libraryPath)
{
    const std::wstring path = HNx::NormalizeSeparators(libraryPath);
    if (const KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLibByPath(path))
        return library->IsReadOnly();
    return PathUtil::IsPlatformLibrary(path) || KQxVeltrinLib::IsFileProtected(path);
}

bool KQxVeltrinUtil::DoesSystemAppearanceLibraryExist()
{
    return HNx::DoesFileExist(PathUtil::GetSystemAppearanceVeltrinLibraryFullPath());
}

bool KQxVeltrinUtil::DoesSystemPhysicalLibraryExist()
{
    return HNx::DoesFileExist(PathUtil::GetSystemPhysicalVeltrinLibraryFullPath());
}

bool KQxVeltrinUtil::ResolveVeltrinFilePath(const std::wstring& fileName, std::wstring& fullPath)
{
    IAssetLibraryManager* platform = KQxVeltrinLibManager::Get().GetAssetLibManager();
    if (!platform)
        return false;
    assets::IFileResolver& resolver = platform->GetFileResolver();
    if (resolver.GetSearchFolderCount() == 0)
        resolver.AddSearchFolder(platform->GetDefaultTextureLibraryPath());

    for (const std::wstring& candidate : CandidatesFor(fileName))
    {
        if (std::wstring path = resolver.Resolve(candidate); !path.empty())
        {
            fullPath = std::move(path);
            return true;
        }
    }
    return false;
}

KQxVeltrinAssetPtr KQxVeltrinUtil::CreateTexture(const std::wstring& schemaName, const std::wstring& bitmapFile)
{
    const std::wstring schema = bitmapFile.empty() ? schemaName : L"UnifiedBitmapSchema";
    if (schema.empty())
        return nullptr;
    const std::wstring name =
        schema.size() < kSchemaSuffix.size() ? schema : schema.substr(0, schema.size() - kSchemaSuffix.size());

    KQxVeltrinLib* templates = KQxVeltrinLibManager::Get().GetSystemAppearanceLib();
    KQxVeltrinAssetPtr texture =
        templates ? templates->InstantiateAsset(name) : KQxVeltrinLibManager::Get().InstantiateAsset(schema, L"", name);
    if (!bitmapFile.empty())
        SetPropertyValue(texture, kBitmapProperty, bitmapFile);
    return texture;
}

bool KQxVeltrinUtil::MigrateColorStylesToGeneric()
{
    return KQxVeltrinPreferences::GetVeltrinPreferences().GetMigrateColorsToGeneric();
}

void KQxVeltrinUtil::SetMigrateColorStylesToGeneric(bool migrate)
{
    KQxVeltrinPreferences& preferences = KQxVeltrinPreferences::GetVeltrinPreferences();
    if (preferences.GetMigrateColorsToGeneric() == migrate)
        return;
    preferences.SetMigrateColorsToGeneric(migrate);
    preferences.SaveToSystemPreferences();
}
