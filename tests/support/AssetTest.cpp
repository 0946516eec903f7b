#include "tests/support/AssetTest.h"

#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/assets/LibrarySource.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/os/Settings.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/Xml.h"

#include <filesystem>

namespace
{

template <class T>
T& Opened(T* library, const std::wstring& path)
{
    if (!library)
        throw std::runtime_error("Cannot open " + HNx::MakeNarrowString(path));
    return *library;
}

} // namespace

AssetTest::AssetTest()
{
    std::filesystem::copy(HNx::NativePath(HNx::GetDataFolder() + L"AssetLibraries"),
                          HNx::NativePath(m_folder.Path(L"AssetLibraries")), std::filesystem::copy_options::recursive);

    HNxAssetPlatformSettings& settings = HNx::Settings().assetPlatform;
    settings.systemLibraries = {{m_systemAppearancesPath, HNxAssetPlatformSettings::kFullContentLevel}};
    settings.textureFolder = m_folder.Path(L"AssetLibraries/Textures");
}

HNxMorvelinProject& AssetTest::Project()
{
    return *HNx::Settings().currentProject;
}

KQxVeltrinLibManager& AssetTest::Manager()
{
    return KQxVeltrinLibManager::GetVeltrinLibManager(true);
}

KQxVeltrinLib& AssetTest::Library(const std::wstring& path)
{
    return Opened(Manager().LoadVeltrinLibByPath(path), path);
}

KQxVeltrinAssetPtr AssetTest::NewAppearance(const std::wstring& id)
{
    return Library(KQxVeltrinLibPathUtil::GetSystemAppearanceVeltrinLibraryFullPath()).InstantiateAsset(id);
}

KQxVeltrinAssetPtr AssetTest::NewMaterial(const std::wstring& id)
{
    return Library(KQxVeltrinLibPathUtil::GetSystemPhysicalVeltrinLibraryFullPath()).InstantiateAsset(id);
}

std::wstring AssetTest::MakeLibrary(std::wstring_view id, std::wstring_view elements) const
{
    KQxXmlElement source = Xml(L"<AssetLibrary>" + std::wstring(elements) + L"</AssetLibrary>");
    source[L"id"] = id;
    const Bytes library = assets::CompileLibrary(source, m_folder.Path(L"DesignData"));
    return m_folder.Write(std::wstring(id) + L".qorvlib", HNx::AsText(library));
}

IAssetLibrary& AssetTest::OpenElsewhere(const std::wstring& path, bool forWriting)
{
    const auto access = forWriting ? assets::LibraryAccess::kWrite : assets::LibraryAccess::kRead;
    return Opened(Manager().GetAssetLibManager()->OpenLibrary(path, assets::LibraryKind::kUser, access), path);
}
