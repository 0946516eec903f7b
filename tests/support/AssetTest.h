#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "tests/support/HostTest.h"

class HNxMorvelinProject;
class KQxVeltrinLib;
class KQxVeltrinLibManager;

/// A test in the sample host that has its own copies of all sample asset libraries (data/assets) and textures. The
/// asset layer remembers its folders, so a test that changes them does so before its first call.
class AssetTest : public HostTest
{
protected:
    static constexpr wchar_t kSystemAppearancesId[] = L"SystemAppearances";
    static constexpr wchar_t kHostMaterialsId[] = L"MorvelinMaterials";
    static constexpr wchar_t kWorkshopId[] = L"WorkshopMaterials";

    AssetTest();

    static HNxMorvelinProject& Project();
    /// Connected to the platform.
    static KQxVeltrinLibManager& Manager();
    /// @throws std::runtime_error when it does not open.
    static KQxVeltrinLib& Library(const std::wstring& path);

    /// Separate instances from the system appearance library and from the host's own material library.
    static KQxVeltrinAssetPtr NewAppearance(const std::wstring& id);
    static KQxVeltrinAssetPtr NewMaterial(const std::wstring& id);

    /// Makes the library "<id>.qorvlib", which the project does not list, from "Asset" elements in the form of
    /// data/assets/README.md.
    /// @return its path.
    std::wstring MakeLibrary(std::wstring_view id, std::wstring_view elements) const;

    /// Opens a library as another program would, beside the library manager. Write access locks it.
    static IAssetLibrary& OpenElsewhere(const std::wstring& path, bool forWriting = false);

    /// Built in, and so read-only.
    const std::wstring m_systemAppearancesPath = m_folder.Path(L"AssetLibraries/assetlibrary_base.qorvlib");
    const std::wstring m_hostMaterialsPath = m_folder.Path(L"DesignData/Materials/MorvelinMaterialLibrary.qorvlib");
    /// The project's customer library.
    const std::wstring m_workshopPath = m_folder.Path(L"DesignData/Materials/Workshop.qorvlib");
    const std::wstring m_oakTexturePath = m_folder.Path(L"AssetLibraries/Textures/1/Mats/Oak.ppm");
};
