#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "tests/support/AssetTest.h"

namespace
{

using Util = KQxVeltrinUtil;

class LibEditingTest : public AssetTest
{
protected:
    static KQxVeltrinAssetPtr AppearanceOf(const KQxVeltrinAssetPtr& material)
    {
        return Util::GetConnectedAsset(material, KQxVeltrinDefs::s_physical_aspects, L"materialappearance");
    }

    /// A copy of the brass under that name, whose appearance, still "Yellow Metal", is dull.
    KQxVeltrinAssetPtr DullBrass(const std::wstring& name)
    {
        const KQxVeltrinAssetPtr brass = Util::RenameAssetInstance(m_library.InstantiateAsset(L"Brass"), name);
        Util::SetPropertyValue(AppearanceOf(brass), L"metal_glossiness", 0.0);
        return brass;
    }

    bool IsDull(const std::wstring& materialId)
    {
        m_library.UnloadAssets();
        double glossiness = -1;
        Util::GetPropertyValue(AppearanceOf(m_library.InstantiateAsset(materialId)), L"metal_glossiness", glossiness);
        return glossiness == 0.0;
    }

    size_t AssetCount() { return m_library.GetAssetLibrary()->GetDefinitions().size(); }

    KQxVeltrinLib& m_library = Library(m_workshopPath);
    std::wstring m_id = L"New";
};

TEST_F(LibEditingTest, AnAddedMaterialBringsItsAspectsAndSurvivesTheProcess)
{
    InAnotherProcess([&] {
        ASSERT_TRUE(m_library.AddAssetToLibrary(NewMaterial(L"MaterialMrv_004").GetTarget(), m_id, false, false));
        ASSERT_TRUE(Manager().CommitLibrary(&m_library));
    });
    m_library.Refresh();
    EXPECT_TRUE(Util::CompareVeltrinAssets(m_library.InstantiateAsset(L"New"), NewMaterial(L"MaterialMrv_004")));
    m_library.LoadMaterialPresets("Colors");
    EXPECT_TRUE(m_library.FindAssetByName(L"Oak", L"materialappearance"));
}

TEST_F(LibEditingTest, TakenNamesAreNumberedOnTheCopyOnly)
{
    const KQxVeltrinAssetPtr brass = DullBrass(L"Brass");
    ASSERT_TRUE(m_library.AddAssetToLibrary(brass.GetTarget(), m_id, false, false));
    EXPECT_EQ(m_library.GetUINameByID(m_id), L"Brass(1)");
    EXPECT_EQ(Util::GetAssetInstanceUIName(AppearanceOf(m_library.InstantiateAsset(m_id))), L"Yellow Metal(1)");
    EXPECT_TRUE(IsDull(m_id));
    EXPECT_FALSE(IsDull(L"Bronze"));
    EXPECT_EQ(Util::GetAssetInstanceUIName(AppearanceOf(brass)), L"Yellow Metal");
}

TEST_F(LibEditingTest, ReplacingOverwritesTheNamesakeAndAnswersItsKey)
{
    const size_t count = AssetCount();
    ASSERT_TRUE(m_library.AddAssetToLibrary(DullBrass(L"Brass").GetTarget(), m_id, false, true));
    EXPECT_EQ(m_id, L"Brass");
    EXPECT_TRUE(IsDull(L"Bronze"));

    const KQxVeltrinAssetPtr blue = m_library.InstantiateAsset(L"Blue");
    Util::SetAssetInstanceCategories(blue, L",Enamel");
    ASSERT_TRUE(m_library.AddAssetToLibrary(blue.GetTarget(), m_id, false, true));
    EXPECT_EQ(m_id, L"Blue");
    EXPECT_EQ(m_library.GetCategoryByID(m_id), L"Enamel");
    EXPECT_EQ(AssetCount(), count);
}

TEST_F(LibEditingTest, ATakenIdFailsBeforeAnyAspectIsOverwritten)
{
    const KQxVeltrinAssetPtr alloy = DullBrass(L"Alloy");
    m_id = L"Nylon";
    EXPECT_FALSE(m_library.AddAssetToLibrary(alloy.GetTarget(), m_id, false, true));
    EXPECT_EQ(m_id, L"Nylon");
    EXPECT_FALSE(IsDull(L"Bronze"));

    ASSERT_TRUE(m_library.AddAssetToLibrary(alloy.GetTarget(), m_id, true, true));
    EXPECT_TRUE(HNxGUID::Parse(m_id));
    EXPECT_EQ(m_library.GetUINameByID(m_id), L"Alloy");
    EXPECT_TRUE(IsDull(L"Bronze"));

    EXPECT_FALSE(m_library.AddAssetToLibrary(nullptr, m_id, true, true));
    EXPECT_FALSE(Library(m_systemAppearancesPath).AddAssetToLibrary(alloy.GetTarget(), m_id, true, true));
}

TEST_F(LibEditingTest, OverridingReachesTheMaterialsOrLeavesTheOldAsset)
{
    EXPECT_FALSE(m_library.OverrideAssetInLibrary(nullptr, L"Yellow"));
    EXPECT_FALSE(m_library.OverrideAssetInLibrary(m_library.InstantiateAsset(L"Brass"), L"Yellow"));
    EXPECT_FALSE(m_library.OverrideAssetInLibrary(NewAppearance(L"Generic"), L"Green"));
    EXPECT_EQ(m_library.GetUINameByID(L"Yellow"), L"Yellow Metal");

    ASSERT_TRUE(m_library.OverrideAssetInLibrary(NewAppearance(L"Metal-001"), L"Yellow"));
    EXPECT_FALSE(m_library.IsOpenWriting());
    EXPECT_EQ(m_library.GetUINameByID(L"Yellow"), L"Polished Steel");
    EXPECT_EQ(Util::GetAssetInstanceUIName(AppearanceOf(m_library.InstantiateAsset(L"Brass"))), L"Polished Steel");
}

TEST_F(LibEditingTest, OverridingAMaterialReachesTheOtherUsersOfItsChangedAspect)
{
    m_library.LoadMaterialPresets("Materials");
    ASSERT_TRUE(m_library.GetAssetInstance(L"Bronze", {}).IsNotNull());
    const KQxVeltrinAssetPtr brass = DullBrass(L"Brass");
    ASSERT_TRUE(m_library.OverrideAssetInLibrary(brass, L"Brass"));
    EXPECT_TRUE(m_library.FindAssetById(L"Nylon"));
    EXPECT_TRUE(AppearanceOf(m_library.GetAssetInstance(L"Bronze", {}))->Equals(*AppearanceOf(brass)));
}

TEST_F(LibEditingTest, AMaterialTakesAlongTheAspectsThatOnlyItUses)
{
    std::wstring appearanceId;
    std::wstring structuralId;
    EXPECT_FALSE(m_library.DeleteAsset(L"Nylon", appearanceId, structuralId));
    ASSERT_TRUE(Manager().OpenLibraryForWriting(m_workshopPath));
    EXPECT_FALSE(m_library.DeleteAsset(L"Yellow", appearanceId, structuralId));
    EXPECT_EQ(AssetCount(), 9u);

    ASSERT_TRUE(m_library.DeleteAsset(L"Brass", appearanceId, structuralId));
    // The index still has the brass, whose appearance now has just one other user.
    EXPECT_FALSE(m_library.DeleteAsset(L"Brass", appearanceId, structuralId));
    EXPECT_EQ(appearanceId, L"");
    EXPECT_EQ(structuralId, L"shop:BrassData");
    m_library.LoadMaterialPresets("Colors");
    m_library.LoadMaterialPresets(L"Structural");
    ASSERT_TRUE(m_library.DeleteAsset(L"Bronze", appearanceId, structuralId));
    EXPECT_EQ(appearanceId, L"shop:Yellow");
    EXPECT_EQ(AssetCount(), 4u);

    std::wstring materialName;
    std::wstring appearanceName;
    m_library.UpdateAssetsForMaterialDeleting(L"Bronze", true, materialName, appearanceName);
    EXPECT_EQ(materialName, L"Bronze");
    EXPECT_EQ(appearanceName, L"Yellow Metal");
    for (const wchar_t* key : {L"Bronze", L"Yellow", L"BronzeData"})
        EXPECT_FALSE(m_library.FindAssetById(key));
    EXPECT_TRUE(m_library.FindAssetById(L"Natural"));

    Manager().AbortLibrary(&m_library);
    EXPECT_EQ(AssetCount(), 9u);
}

TEST_F(LibEditingTest, ARenamedSharedAssetIsCountedUnderItsNewName)
{
    const KQxVeltrinAssetPtr yellow = m_library.InstantiateAsset(L"Yellow");
    ASSERT_TRUE(Manager().OpenLibraryForWriting(m_workshopPath));
    ASSERT_TRUE(m_library.RenameSharedAsset(L"Yellow", L"Yellow Metal", L"Gold"));

    std::wstring name;
    EXPECT_FALSE(m_library.IsSharedAssetNameUsed(yellow.GetTarget(), name));
    EXPECT_FALSE(m_library.UniqueInstanceName(yellow.GetTarget()));
    yellow->SetUIName(L"Gold");
    EXPECT_EQ(m_library.GetAssetNameSharedCount(yellow.GetTarget(), name), 2);
    EXPECT_EQ(name, L"Gold");
}

} // namespace
