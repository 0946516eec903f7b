/*
 * Checks the calls that deal with whole libraries: opening and removing them, finding assets in
 * them by type, id or name, naming them, and keeping the active ones. The workshop library exists
 * on disk but is not loaded when a test begins, so the tests that query its contents open it
 * first. Others replace files, switch off the asset platform or remove a host service to see which
 * calls still work without them.
 */
#include "host/styles/SampleStyleServices.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxMorvelinProject.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using Api = KQxVeltrinAPIUtils;
using HostLibrariesTest = AssetTest;
using enum AssetTypeEnum;

TEST_F(HostLibrariesTest, QueriesSeeOnlyLoadedLibraries)
{
    std::vector<std::wstring> ids, categories;
    // The start value shows up again in the joined text below, which proves that the failed
    // queries did not write to it.
    std::wstring text = L"kept";
    KQxVeltrinAssetPtr asset;
    EXPECT_FALSE(Api::GetAssetsOnType(m_workshopPath, kMaterial, ids, categories));
    EXPECT_FALSE(Api::GetAssetCategory(m_workshopPath, kMaterial, L"Nylon", text));
    EXPECT_FALSE(Api::GetAssetInstanceInLib(m_workshopPath, L"Nylon", text, asset));
    EXPECT_FALSE(Api::IsAssetIdOrUINameUsedInLibrary(m_workshopPath, kMaterial, L"Nylon", false));
    EXPECT_FALSE(Api::ContainSharedAsset(m_workshopPath, kAppearance, {L"Yellow"}));
    // Joins three results into one check: the library id and the asset name must both be empty,
    // and only the untouched text remains.
    EXPECT_EQ(Api::GetLibId(m_workshopPath) + Api::GetAssetUIName(m_workshopPath, L"Nylon") + text, L"kept");
    EXPECT_EQ(Api::GetLibsCount(), 1);

    ASSERT_TRUE(Api::OpenVeltrinLibrary(m_workshopPath));
    EXPECT_TRUE(Library(m_workshopPath).IsAPIAddedLibrary());
    EXPECT_EQ(Api::GetLibsCount(), 2);
    // The search ignores case but returns the path as it was opened, so the upper-case spelling
    // gives back the original one.
    EXPECT_EQ(Api::FindCaseSensitiveLibPath(HNx::MakeUpperString(m_workshopPath)), m_workshopPath);

    Api::RemoveLibrary(m_workshopPath);
    EXPECT_EQ(Api::FindCaseSensitiveLibPath(m_workshopPath), L"");
    EXPECT_FALSE(Api::OpenVeltrinLibrary(m_folder.Path(L"Missing.qorvlib")));
}

TEST_F(HostLibrariesTest, AssetsAreFoundByTypeIdAndName)
{
    ASSERT_TRUE(Api::OpenVeltrinLibrary(m_workshopPath));
    std::vector<std::wstring> ids, categories;
    EXPECT_FALSE(Api::GetAssetsOnType(m_workshopPath, kOther, ids, categories));
    ASSERT_TRUE(Api::GetAssetsOnType(m_workshopPath, kAppearance, ids, categories));
    // Ids and categories run in parallel: the second id, Natural, belongs to the second category,
    // Plastic.
    EXPECT_THAT(ids, ElementsAre(L"Blue", L"Natural", L"Yellow"));
    EXPECT_THAT(categories, ElementsAre(L"Paint", L"Plastic", L"Metal"));

    std::wstring text;
    EXPECT_TRUE(Api::GetAssetCategory(m_workshopPath, kMaterial, L"Nylon", text));
    EXPECT_EQ(text, L"Plastic");
    // The last argument selects what is compared: the display name when true, the id when false.
    // The material has the id Nylon and the name Nylon 6, so each text matches in one mode only,
    // and the asset type has to fit as well.
    EXPECT_TRUE(Api::IsAssetIdOrUINameUsedInLibrary(m_workshopPath, kStructural, L"Nylon 6", true));
    EXPECT_FALSE(Api::IsAssetIdOrUINameUsedInLibrary(m_workshopPath, kAppearance, L"Nylon 6", true));
    EXPECT_TRUE(Api::IsAssetIdOrUINameUsedInLibrary(m_workshopPath, kMaterial, L"Nylon", false));
    EXPECT_FALSE(Api::IsAssetIdOrUINameUsedInLibrary(m_workshopPath, kMaterial, L"Nylon 6", false));

    // One shared asset in the list is enough, and ids that are not in the library are passed over.
    EXPECT_TRUE(Api::ContainSharedAsset(m_workshopPath, kAppearance, {L"Unknown", L"Yellow"}));
    EXPECT_FALSE(Api::ContainSharedAsset(m_workshopPath, kAppearance, {L"Unknown"}));
    EXPECT_FALSE(Api::ContainSharedAsset(m_workshopPath, kMaterial, {L"Brass"}));

    KQxVeltrinAssetPtr asset;
    ASSERT_TRUE(Api::GetAssetInstanceInLib(m_workshopPath, L"Nylon", text, asset));
    // The text receives the id of the library, not of the asset. The identifier of the asset puts
    // both together.
    EXPECT_EQ(text, kWorkshopId);
    EXPECT_EQ(Api::GetAssetIdentifier(asset), L"shop:Nylon");
    EXPECT_FALSE(Api::GetAssetInstanceInLib(m_workshopPath, L"Unknown", text, asset));
    EXPECT_TRUE(asset.IsNull());
}

TEST_F(HostLibrariesTest, ListingLoadsTheProjectAndAppendsTheIds)
{
    // The old entries reveal how each list is treated: the paths are replaced, giving 7, while the
    // ids are appended to, giving 8.
    std::vector<std::wstring> paths{L"old"}, ids{L"old"};
    Api::GetLibsNames(paths, ids);
    ASSERT_EQ(paths.size(), 7u);
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_THAT(paths, testing::Contains(Api::GetFavoriteLibraryPath()));
    // The old id still stands at index 0, so the id for the path at index 2 is found at index 3.
    EXPECT_EQ(ids.at(1 + std::ranges::find(paths, m_workshopPath) - paths.begin()), kWorkshopId);
}

TEST_F(HostLibrariesTest, ALibraryIsNamedByItsRoleOrItsFile)
{
    const std::wstring stone = MakeLibrary(L"Stone Work", L"");
    // The known libraries get a name from their role even though this test has not opened them,
    // and the favorites are recognised in upper case too. The last two paths have no such role and
    // give an empty name.
    const std::pair<std::wstring, const wchar_t*> names[] = {
        {Api::GetSystemPhysicalVeltrinLibraryFullPath(), L"Morvelin Material Library"},
        {Api::GetQuorvanePhysicalVeltrinLibraryFullPath(), L"Quorvane Material Library"},
        {Api::GetSystemAppearanceVeltrinLibraryFullPath(), L"Quorvane Appearance Library"},
        {Api::GetQuorvanePhysicalAdvancedLibraryFullPath(), L"Quorvane Advanced Material Library"},
        {Api::GetSystemAppearanceAdvancedLibraryFullPath(), L"Quorvane Advanced Appearance Library"},
        {HNx::MakeUpperString(m_folder.Path(L"Roaming/FavoriteMaterials.qorvlib")), L"Favorites"},
        {HNx::MakeUpperString(m_hostMaterialsPath), L""},
        {stone, L""},
    };
    for (const auto& [path, name] : names)
        EXPECT_EQ(Api::GetLibUIName(path), name);

    ASSERT_TRUE(Api::OpenVeltrinLibrary(stone));
    Api::SetLibUIName(stone, L"Masonry");
    // An empty name is ignored, so the library keeps Masonry.
    Api::SetLibUIName(stone, L"");
    EXPECT_EQ(Library(stone).GetLibName(), L"Masonry");
    // Once loaded, a library without a role is shown under its file name. The name set above is
    // stored but does not replace it.
    EXPECT_EQ(Api::GetLibUIName(stone), L"Stone Work");
}

TEST_F(HostLibrariesTest, OnlyALoadedWritableLibraryIsNotReadOnly)
{
    EXPECT_TRUE(Api::IsLibReadOnly(m_systemAppearancesPath));
    // A library that is not loaded counts as read-only whatever its file allows. Opening the same
    // file below changes the answer, and removing the file changes it back.
    EXPECT_TRUE(Api::IsLibReadOnly(m_workshopPath));
    ASSERT_TRUE(Api::OpenVeltrinLibrary(m_workshopPath));
    EXPECT_FALSE(Api::IsLibReadOnly(m_workshopPath));
    ASSERT_TRUE(HNx::RemoveFile(m_workshopPath));
    EXPECT_TRUE(Api::IsLibReadOnly(m_workshopPath));
}

TEST_F(HostLibrariesTest, TheTemplateMaterialFallsBackOnTheSchemasBesideTheLibrary)
{
    // Overwrites the host's material library with one that has no assets, so no template can be
    // taken from it. The first call must fail before the schemas are written, otherwise the second
    // would not show where the material came from.
    ASSERT_TRUE(HNx::SaveFile(m_hostMaterialsPath, *HNx::ReadFile(MakeLibrary(L"Empty", L""))));
    KQxVeltrinAssetPtr material;
    EXPECT_FALSE(Api::GetTemplatePhysicalMaterial(material));

    m_folder.Write(L"DesignData/Materials/MorvelinMaterialLibrary.kqm/schema_files/AssetSchemas.xml",
                   m_folder.Read(L"DesignData/AssetSchemas.xml"));
    ASSERT_TRUE(Api::GetTemplatePhysicalMaterial(material));
    EXPECT_EQ(Api::GetAssetTypeEnum(material), kMaterial);
    // The id is that of the library written above, so the new material belongs to it although it
    // was built from a schema. It comes without a name, which the caller has to supply.
    EXPECT_EQ(KQxVeltrinUtil::GetAssetInstanceLibId(material), L"Empty");
    EXPECT_EQ(Api::GetAssetInstanceUIName(material), L"");
}

TEST_F(HostLibrariesTest, WithoutThePlatformThereAreNoTemplatesAndNoEdits)
{
    HNx::Settings().assetPlatform.installed = false;
    KQxVeltrinAssetPtr asset;
    EXPECT_FALSE(Api::GetTemplatePhysicalMaterial(asset));
    EXPECT_FALSE(Api::GetTemplateAppearance(L"Generic", asset));
    EXPECT_FALSE(Api::CreateVeltrinLibrary(m_folder.Path(L"New.qorvlib")));
    // Refused even with nothing to delete, whereas an empty list is accepted when the platform is
    // there.
    EXPECT_FALSE(Api::DeleteAssets(m_workshopPath, kMaterial, {}));
}

TEST_F(HostLibrariesTest, TheHostKeepsTheActiveLibrariesAndTheDisplayUnits)
{
    const size_t listed = Project().AssetLibraries(true).size();
    // The first argument picks the kind, true for appearances and false for materials. A library
    // of appearances is not accepted as the active material library.
    EXPECT_FALSE(Api::SetActiveLibrary(false, m_systemAppearancesPath, L""));
    EXPECT_TRUE(Api::SetActiveLibrary(true, m_workshopPath, L""));
    EXPECT_EQ(Api::GetActiveLibPath(true), m_workshopPath);
    // The two kinds are kept apart, so the material library is not affected by the change.
    EXPECT_EQ(Api::GetActiveLibPath(false), m_hostMaterialsPath);
    EXPECT_TRUE(Api::SetActiveLibrary(true, m_systemAppearancesPath, L""));
    EXPECT_EQ(Api::GetActiveLibPath(true), m_systemAppearancesPath);
    // Switching the active library back and forth must not leave additional entries in the
    // project's list.
    EXPECT_EQ(Project().AssetLibraries(true).size(), listed);

    int32_t units = 0;
    EXPECT_TRUE(Api::SetMaterialDisplayUnits(3) && Api::GetMaterialDisplayUnits(units));

    // From here on there is no host service to remember anything. Setting the active library still
    // reports success but nothing is kept, the unit calls fail and leave 3 in place, and deleting
    // assets goes on working.
    DMe::StaticInterfaceSet()->Remove<IFxStyleUtil>();
    EXPECT_TRUE(Api::SetActiveLibrary(true, m_workshopPath, L""));
    EXPECT_EQ(Api::GetActiveLibPath(true), L"");
    EXPECT_FALSE(Api::SetMaterialDisplayUnits(4) || Api::GetMaterialDisplayUnits(units));
    EXPECT_EQ(units, 3);
    EXPECT_TRUE(Api::DeleteAssets(m_workshopPath, kAppearance, {L"Blue"}));
}

} // namespace
