#include "kq/styles/StyleAssetLibraries.h"

#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyleUtil.h"

namespace
{

std::wstring IdOf(KQxVeltrinLib* library)
{
    return library ? library->GetLibraryId() : std::wstring();
}

bool IsAppearanceKind(const std::string& collectionName)
{
    return collectionName == KQxStylesManager::c_RenderingCollection;
}

bool IsBuiltIn(const std::wstring& path)
{
    return KQxVeltrinLibPathUtil::IsPlatformLibrary(path) ||
           KQxVeltrinLibPathUtil::IsSystemPhysicalVeltrinLibrary(path);
}

} // namespace

std::wstring StyleAssetLibraries::ActiveId(const std::string& collectionName)
{
    KQxVeltrinLibManager& libraries = KQxVeltrinLibManager::Get();
    if (!KQxStylesManager::StyleFromVeltrinLibrary(collectionName))
        return {};
    return IdOf(libraries.GetActiveLib(IsAppearanceKind(collectionName)));
}

std::wstring StyleAssetLibraries::HostsActiveId(const std::string& collectionName)
{
    if (!KQxStylesManager::StyleFromVeltrinLibrary(collectionName))
        return {};
    const auto* host = DMe::StaticInterface<IFxStyleUtil>();
    return host ? host->GetActiveLibraryId(collectionName) : std::wstring();
}

std::wstring StyleAssetLibraries::IdAtActivePath(const std::string& collectionName)
{
    if (!KQxStylesManager::StyleFromVeltrinLibrary(collectionName))
        return {};
    const std::wstring path = KQxVeltrinLibPathUtil::GetActiveVeltrinLibraryPath(IsAppearanceKind(collectionName));
    return IdOf(KQxVeltrinLibManager::Get().LoadVeltrinLibByPath(path));
}

std::wstring StyleAssetLibraries::LoadProjectAndResolve(const std::wstring& libraryId, bool removeRedundant)
{
    KQxVeltrinLibManager::Get().LoadAllVeltrinLibsFromProject(removeRedundant);
    return libraryId.empty() ? IdOf(KQxVeltrinLibManager::Get().GetSystemPhysicalLib()) : libraryId;
}

bool StyleAssetLibraries::OpenWithSystemMaterials(const std::wstring& libraryId)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(libraryId);
    if (library && !IsBuiltIn(library->GetLibPath()))
        KQxVeltrinLibManager::Get().GetSystemPhysicalLib();
    return library != nullptr;
}
