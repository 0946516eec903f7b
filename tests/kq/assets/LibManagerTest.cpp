#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxMorvelinProject.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{

using libType = KQxVeltrinLib::libType;
using testing::ElementsAre;

class LibManagerTest : public AssetTest
{
protected:
    static std::vector<std::wstring> LoadedFiles()
    {
        std::vector<std::wstring> paths;
        std::vector<KQxVeltrinLib*> libraries;
        KQxVeltrinLibManager::GetVeltrinLibManager(false).GetAllVeltrinLibs(paths, libraries);
        return FileNames(paths);
    }

    static std::vector<std::wstring> FileNames(std::vector<std::wstring> paths)
    {
        std::ranges::transform(paths, paths.begin(), HNx::FileNameOf);
        return paths;
    }
};

TEST_F(LibManagerTest, WithoutAPlatformEverythingIsEmptyUntilThereIsOne)
{
    HNx::Settings().assetPlatform.installed = false;
    std::wstring output;
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output = text; };
    EXPECT_FALSE(Manager().InitializeLibManager());
    EXPECT_EQ(output, L"KqDelayLoader: could not load zfl_core-6_1.dll\n");
    EXPECT_FALSE(Manager().GetVeltrinLib(L""));
    EXPECT_FALSE(Manager().OpenLibraryForWriting(m_workshopPath));
    EXPECT_FALSE(Manager().GetFavoriteLib());
    EXPECT_FALSE(Manager().CreateDeSerializer());
    EXPECT_TRUE(Manager().InstantiateAsset(L"GenericSchema", L"", L"New").IsNull());

    HNx::Settings().assetPlatform.installed = true;
    EXPECT_TRUE(Manager().InitializeLibManager());
    EXPECT_THAT(LoadedFiles(), ElementsAre(L"assetlibrary_base.qorvlib"));
}

TEST_F(LibManagerTest, LibrariesAreFoundByRoleAndKnowTheirKind)
{
    const std::pair<KQxVeltrinLib*, libType> cases[] = {
        {Manager().GetVeltrinLib(L""), libType::kSystemAppearance},
        {Manager().GetActiveLib(true), libType::kSystemAppearance},
        {Manager().GetQuorvanePhysicalLib(), libType::kQuorvanePhysical},
        {Manager().GetAdvancedAppearanceLib(), libType::kAdvancedAppearance},
        {Manager().GetAdvancedPhysicalLib(), libType::kAdvancedPhysical},
        {Manager().GetActiveLib(false), libType::kSystemPhysical},
        {Manager().GetVeltrinLib(kWorkshopId), libType::kOther},
    };
    for (const auto& [library, type] : cases)
    {
        ASSERT_TRUE(library);
        EXPECT_EQ(library->GetLibraryType(), type);
        EXPECT_EQ(library->IsSystem(), type != libType::kOther);
        EXPECT_EQ(library->IsReadOnly(), type < libType::kSystemPhysical);
    }
    EXPECT_FALSE(Manager().GetVeltrinLib(L"workshopmaterials"));
}

TEST_F(LibManagerTest, APathIsOpenedOnceAndNeverRetried)
{
    std::wstring backslashed = m_workshopPath;
    std::ranges::replace(backslashed, L'/', L'\\');
    EXPECT_EQ(&Library(backslashed), &Library(m_workshopPath));
    EXPECT_EQ(Manager().GetVeltrinLibPathById(kWorkshopId), m_workshopPath);

    EXPECT_FALSE(Manager().LoadVeltrinLibByPath(m_folder.Path(L"Late.qorvlib")));
    const std::wstring late = MakeLibrary(L"Late", L"");
    EXPECT_FALSE(Manager().LoadVeltrinLibByPath(late));
    EXPECT_FALSE(Manager().OpenLibraryForWriting(late));
}

TEST_F(LibManagerTest, TheCurrentSystemLibraryIsTheFullOneElseTheFirstOfTheHighestLevel)
{
    KQxVeltrinLibManager& manager = Manager();
    auto& libraries = HNx::Settings().assetPlatform.systemLibraries;
    libraries = {{L"/a", 3}, {L"/b", 7}, {L"/c", 7}};
    EXPECT_EQ(manager.GetCurrentSystemLibraryPath(), L"/b");
    libraries = {{L"/a", 16}, {L"/b", 15}};
    EXPECT_EQ(manager.GetCurrentSystemLibraryPath(), L"/b");
    EXPECT_EQ(manager.GetSystemLibraryPath(2), L"");
}

TEST_F(LibManagerTest, LoadingTheProjectCreatesTheFavouritesAndDropsWhatIsNotListed)
{
    Library(MakeLibrary(L"Stray", L""));
    KQxVeltrinLib* workshop = &Library(m_workshopPath);
    workshop->SetLibName(L"A display name");
    workshop->SetUserAddedLibrary(true);
    Project().AssetLibraries(true).clear();
    Project().AssetLibraries(false) = {{m_workshopPath}, {L"Missing.qorvlib"}};

    EXPECT_FALSE(Manager().LoadAllVeltrinLibsFromProject(true));
    EXPECT_THAT(LoadedFiles(), ElementsAre(L"Workshop.qorvlib", L"FavoriteMaterials.qorvlib"));
    std::vector<KQxVeltrinLib*> added;
    Manager().GetUserAddedLibs(added);
    EXPECT_THAT(added, ElementsAre(workshop));
    EXPECT_EQ(OpenElsewhere(Manager().GetFavoriteLibraryFullPath(), true).GetId(),
              L"86CDBD55-0BAC-4090-9D3D-3158FE844AD4");

    EXPECT_TRUE(Manager().LoadAllVeltrinLibsFromProject(true));
    Manager().ResetAllLoadedFlag();
    EXPECT_FALSE(Manager().LoadAllVeltrinLibsFromProject(false));
}

TEST_F(LibManagerTest, ALibraryWithMaterialsIsNoAppearanceLibrary)
{
    Library(m_workshopPath).SetLibName(L"A display name");
    std::vector<std::wstring> paths;
    Manager().GetLibraryFullPathsFromProjectOnType("Colors", paths);
    EXPECT_THAT(FileNames(paths), ElementsAre(L"assetlibrary_base.qorvlib", L"assetlibrary_advanced.qorvlib"));
    Manager().GetLibraryFullPathsFromProjectOnType("Materials", paths);
    EXPECT_THAT(paths, ElementsAre(m_hostMaterialsPath, testing::_, testing::_, m_workshopPath));
}

TEST_F(LibManagerTest, ALockedLibraryIsNotOpenForWriting)
{
    EXPECT_TRUE(Manager().IsLibraryLocked(m_workshopPath));
    KQxVeltrinLib& library = Library(m_workshopPath);
    IAssetLibrary& other = OpenElsewhere(m_workshopPath, true);
    EXPECT_TRUE(Manager().IsLibraryLocked(m_workshopPath));
    EXPECT_FALSE(Manager().OpenLibraryForWriting(m_workshopPath));
    EXPECT_FALSE(Manager().ReOpenLibForWriting(&library)->IsOpenWriting());
    std::wstring id = L"New";
    EXPECT_FALSE(library.AddAssetToLibrary(NewAppearance(L"Generic").GetTarget(), id, true, true));

    // What the other writer leaves is what this one starts from.
    ASSERT_EQ(library.GetUINameByID(L"Blue"), L"Machine Blue");
    IAssetLibraryManager& platform = *Manager().GetAssetLibManager();
    ASSERT_TRUE(other.Remove(L"Blue") && platform.CommitLibrary(other) && platform.CloseLibrary(other));
    EXPECT_EQ(Manager().OpenLibraryForWriting(m_workshopPath), &library);
    EXPECT_EQ(library.GetUINameByID(L"Blue"), L"");
    EXPECT_TRUE(Manager().CommitLibrary(&library));
    EXPECT_FALSE(library.IsOpenWriting());
}

TEST_F(LibManagerTest, ACreatedLibraryTakesACopyOfItsSource)
{
    const std::wstring path = m_folder.Path(L"Copy.qorvlib");
    KQxVeltrinLib* copy = Manager().CreateVeltrinLib(path, L"CopyId", &Library(m_workshopPath));
    ASSERT_TRUE(copy && Manager().CommitLibrary(copy));
    EXPECT_EQ(copy->GetLibraryType(), libType::kNotSet);
    EXPECT_EQ(copy->GetLibraryId(L"Brass"), L"CopyId");
    ASSERT_TRUE(Manager().CreateVeltrinLib(path, L"Ignored", &Library(m_hostMaterialsPath)));
    ASSERT_TRUE(Manager().CommitLibrary(copy));

    const IAssetLibrary& stored = OpenElsewhere(path);
    EXPECT_EQ(stored.FindByType(assets::kMaterialType).size(), 8u);
    EXPECT_EQ(stored.GetSharedCount({L"Yellow Metal", L"Metal", L"eng"}), 2u);
    EXPECT_EQ(stored.FindById(L"Yellow")->GetRevision(), 0u);

    EXPECT_FALSE(Manager().CreateVeltrinLib(MakeLibrary(L"Existing", L""), L"Id", nullptr));
    EXPECT_FALSE(Manager().CreateVeltrinLib(m_folder.Path(L"no folder/New.qorvlib"), L"Id", nullptr));
}

TEST_F(LibManagerTest, ALibraryThatRefusesToCloseStaysUntilThePlatformShutsDown)
{
    std::vector<std::wstring> alerts;
    HNx::Settings().bugAlert = [&](std::wstring_view text) { alerts.emplace_back(text); };
    const KQxVeltrinAssetPtr steel = NewMaterial(L"MaterialMrv_001");
    Library(MakeLibrary(L"Stray", L""));
    ASSERT_TRUE(Manager().OpenLibraryForWriting(m_workshopPath)->GetAssetLibrary()->Remove(L"Blue"));

    Manager().UnloadAllCustomizedLibraries();
    EXPECT_THAT(alerts, ElementsAre(L"Unload Veltrin library failed."));
    EXPECT_THAT(LoadedFiles(),
                ElementsAre(L"assetlibrary_base.qorvlib", L"MorvelinMaterialLibrary.qorvlib", L"Workshop.qorvlib"));

    for (int round = 0; round < 2; ++round)
    {
        Manager().Uninitialize();
        EXPECT_TRUE(LoadedFiles().empty());
        EXPECT_EQ(Library(m_workshopPath).GetUINameByID(L"Blue"), L"Machine Blue");
    }
    EXPECT_FALSE(Manager().LoadAllVeltrinLibsFromProject(false));
    EXPECT_EQ(steel.Clone()->GetUIName(L"eng"), L"Mild Steel");
}

TEST_F(LibManagerTest, InstantiatesTheSchemasOfTheDesignData)
{
    const KQxVeltrinAssetPtr made = Manager().InstantiateAsset(L"StructuralCommonSchema", L"", L"Generic");
    ASSERT_TRUE(made.IsNotNull());
    EXPECT_EQ(made->GetUIName(L"eng"), L"Generic");
    EXPECT_TRUE(made->FindProperty(L"common_Shared_Asset"));
    EXPECT_FALSE(made->FindProperty(L"structural_embodied_carbon"));
    EXPECT_TRUE(Manager().InstantiateAsset(L"NoSuchSchema", L"", L"Generic").IsNull());
}

} // namespace
