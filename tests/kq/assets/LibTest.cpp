#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Paths.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

namespace
{

using LibTest = AssetTest;
using testing::ElementsAre;
using testing::Pointee;

std::vector<std::wstring> KeysOf(const KQxVeltrinLib& library, const std::string& collection = {})
{
    std::vector<const std::wstring*> pointers;
    library.GetAssetIdentifiers(pointers, collection);
    std::vector<std::wstring> keys;
    for (const std::wstring* key : pointers)
        keys.push_back(*key);
    return keys;
}

TEST_F(LibTest, ARecordDescribesItsAssetInTheAssetLocale)
{
    KQxVeltrinUtil::SetVeltrinLocale(1031);
    const auto* oak = Library(m_systemAppearancesPath).LoadAsset(L"Wood-001");
    ASSERT_TRUE(oak);
    EXPECT_EQ(oak->uiName, L"Eiche");
    EXPECT_EQ(oak->internalName, L"1:Oak\n");
    EXPECT_EQ(oak->description, L"Ge\u00F6lte Eiche");
    EXPECT_EQ(oak->category, L"Holz");
    EXPECT_EQ(oak->type, L"materialappearance");
    EXPECT_EQ(oak->file, m_oakTexturePath);

    const std::wstring picture = m_folder.Write(L"beside.png", "");
    const std::wstring path = MakeLibrary(L"Own", L"<Asset id='a' schema='MetalSchema' thumbnail='beside.png'/>");
    EXPECT_EQ(Library(path).LoadAsset(L"a")->file, picture);
}

TEST_F(LibTest, PresetsLeaveOutTemplatesAndKestraAndTilingAssets)
{
    KQxVeltrinLib& base = Library(m_systemAppearancesPath);
    base.LoadMaterialPresets("Colors");
    EXPECT_THAT(KeysOf(base, "Colors"),
                ElementsAre(L"Glass-001", L"Generic", L"Wood-001", L"Metal-001", L"Plastic-001"));
    EXPECT_TRUE(KeysOf(base, "Layers").empty());

    ASSERT_TRUE(base.LoadAsset(L"Ceramic"));
    std::vector<const std::wstring*> names;
    base.GetAssetNames(names, "Colors");
    EXPECT_EQ(names.size(), 5u);

    KQxVeltrinLib& advanced = *Manager().GetAdvancedAppearanceLib();
    advanced.LoadMaterialPresets("Colors");
    EXPECT_THAT(KeysOf(advanced), ElementsAre(L"Metal-101"));

    KQxVeltrinLib& own = Library(MakeLibrary(L"Own", LR"(
        <Asset id="look" schema="KestraOpaqueSchema"/>
        <Asset id="rubber" schema="PhysMatSchema"><physmat_aspects><Use id="look"/></physmat_aspects></Asset>
        <Asset id="bare" schema="PhysMatSchema"/>)"));
    own.LoadMaterialPresets("Materials");
    EXPECT_THAT(KeysOf(own), ElementsAre(L"bare"));
}

TEST_F(LibTest, AssetsOfOneSharingKeyShareARecordOnlyWhenTheirNamesAgree)
{
    KQxVeltrinLib& library = Library(MakeLibrary(L"Own", LR"(
        <Asset id="a:x" schema="MetalSchema" name="Zinc"/>
        <Asset id="b:x" schema="MetalSchema" name="Zinc"/>
        <Asset id="c:x" schema="MetalSchema" name="Tin"/>
        <Asset id="x" schema="MetalSchema" name="Lead"/>
        <Asset id="y" schema="MetalSchema" name="Zinc"/>)"));
    library.LoadMaterialPresets("Colors");
    library.LoadAsset(L"c:x");
    EXPECT_THAT(KeysOf(library), ElementsAre(L"c:x", L"x", L"y"));

    std::vector<const std::wstring*> names;
    library.GetAssetNames(names, "");
    EXPECT_THAT(names, ElementsAre(Pointee(std::wstring(L"Tin")), Pointee(std::wstring(L"Zinc"))));

    library.ReloadAsset(library.GetAssetInfo(L"c:x")->key);
    EXPECT_THAT(KeysOf(library), ElementsAre(L"c:x", L"x", L"y"));
    library.UnloadAsset(L"c:x");
    EXPECT_THAT(KeysOf(library), ElementsAre(L"x", L"y"));
    library.UnloadAsset(L"a:x");
    EXPECT_THAT(KeysOf(library), ElementsAre(L"y"));
}

TEST_F(LibTest, AllUsersOfAVersionShareOneInstance)
{
    KQxVeltrinLib& library = Library(m_workshopPath);
    const HNxGUID guid = library.GetGUIDByID(L"shop:Blue");
    const KQxVeltrinAssetPtr shared = library.GetAssetInstance(L"Blue", guid);
    ASSERT_TRUE(shared.IsNotNull());
    EXPECT_EQ(library.GetAssetInstanceByName(L"Machine Blue", "Colors", {}).GetTarget(), shared.GetTarget());
    EXPECT_TRUE(library.GetAssetInstanceByName(L"Machine Blue", "Materials", {}).IsNull());
    EXPECT_TRUE(library.GetAssetInstance(L"Blue", HNxGUID::Random()).IsNull());
    EXPECT_TRUE(library.GetGUIDByID(L"Green").IsNull());

    const KQxVeltrinAssetPtr clone = library.GetCloneAssetInstance(L"Blue", guid);
    EXPECT_NE(clone.GetTarget(), shared.GetTarget());
    const KQxVeltrinAssetPtr generic = KQxVeltrinUtil::GetGenericInstance(clone);
    ASSERT_TRUE(generic.IsNotNull());
    EXPECT_EQ(library.GetGenericInstance(shared).GetTarget(), generic.GetTarget());

    library.SetAssetInstance(L"Blue", guid, clone);
    EXPECT_EQ(library.GetAssetInstance(L"Blue", guid).GetTarget(), shared.GetTarget());
    library.UnloadAssets();
    library.SetAssetInstance(L"Blue", guid, clone);
    EXPECT_EQ(library.GetAssetInstance(L"Blue", guid).GetTarget(), clone.GetTarget());
    EXPECT_EQ(shared->GetReferenceCount(), 1u);
}

TEST_F(LibTest, OnlyThreePresetTypesSurviveAReloadAndNoneLoadWhileSynchronising)
{
    KQxVeltrinLib& library = Library(MakeLibrary(L"Own", LR"(
        <Asset id="data" schema="StructuralCommonSchema" name="A"/>
        <Asset id="texture" schema="NoiseSchema" name="B"/>)"));
    library.LoadMaterialPresets(L"Structural");
    {
        const KQxVeltrinUtil::SyncFlagGuard synchronizing(true);
        library.LoadMaterialPresets(L"texture");
        library.ReloadAssets();
        EXPECT_FALSE(library.LoadAsset(L"texture"));
        EXPECT_THAT(KeysOf(library), ElementsAre(L"data"));
    }
    library.LoadMaterialPresets(L"texture");
    EXPECT_THAT(KeysOf(library), ElementsAre(L"data", L"texture"));
    library.ReloadAssets();
    EXPECT_THAT(KeysOf(library), ElementsAre(L"data"));
}

TEST_F(LibTest, RefreshingFollowsTheFile)
{
    KQxVeltrinLib& library = Library(m_workshopPath);
    library.LoadMaterialPresets("Materials");
    IAssetLibrary& other = OpenElsewhere(m_workshopPath, true);
    ASSERT_TRUE(other.Remove(L"Bronze") && Manager().GetAssetLibManager()->CommitLibrary(other));

    library.Refresh();
    std::vector<std::wstring> keys;
    std::vector<std::wstring> categories;
    library.GetAssetIdsAndCategories(L"", keys, categories);
    EXPECT_THAT(keys, ElementsAre(L"Brass", L"Nylon"));
    EXPECT_THAT(categories, ElementsAre(L"Metal", L"Plastic"));
}

TEST_F(LibTest, AFailedLoadIsRepeatedOnlyByForce)
{
    KQxVeltrinLib library(nullptr, false);
    library.SetLibName(L"Missing.qorvlib");
    library.SetLibFolder(HNx::FolderOf(m_workshopPath));
    EXPECT_EQ(library.GetUINameByID(L"Blue"), L"");
    EXPECT_TRUE(library.LibLoadFailed() && library.IsReadOnly());

    library.SetLibPath(m_workshopPath);
    EXPECT_FALSE(library.LoadLib(false));
    EXPECT_TRUE(library.LoadLib(true));
    EXPECT_FALSE(library.IsReadOnly());
    m_folder.Write(L"DesignData/Materials/Workshop.qorvlib.log", "");
    EXPECT_TRUE(library.IsReadOnly());

    EXPECT_EQ(KQxVeltrinLib(nullptr, false).GetLibraryId(), kSystemAppearancesId);
}

} // namespace
