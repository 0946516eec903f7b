/*
 * Checks how the static queries of Util pick a language, read where an instance came from and edit
 * its list of categories. Expectations within a test build on each other, since the language and
 * the categories set by one call are still in force for the next. Null instances and unknown ids
 * are tried as well and give an empty or false result.
 */
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/os/Settings.h"
#include "tests/support/AssetTest.h"

namespace
{

using AssetInfoTest = AssetTest;
using Util = KQxVeltrinUtil;

TEST_F(AssetInfoTest, TheRunningLanguageIsTakenOnceUnlessALanguageIsSet)
{
    EXPECT_EQ(Util::GetVeltrinLocale(3082), L"ESP");
    EXPECT_EQ(Util::GetVeltrinLocale(2058), L"eng");

    const KQxVeltrinAssetPtr steel = NewAppearance(L"Metal-001");
    HNx::Settings().runningLanguage = 1031;
    EXPECT_EQ(Util::GetAssetInstanceUIName(steel), L"Polished Steel");
    // The switch to 1031 went unnoticed by the query above, because the running language had
    // already been taken. Setting 0 makes the next query take it anew.
    Util::SetVeltrinLocale(0);
    EXPECT_EQ(Util::GetAssetInstanceUIName(steel), L"Stahl poliert");
    EXPECT_EQ(Util::GetAssetInstanceCategories(steel), L",Metall,Stahl");
    EXPECT_EQ(Util::GetInternalName(steel), L"1:Polished Steel\n");
    // An explicit 1041 goes before the running 1031, and this asset then answers in English.
    Util::SetVeltrinLocale(1041);
    EXPECT_EQ(Util::GetAssetInstanceUIName(steel), L"Polished Steel");
}

TEST_F(AssetInfoTest, AnInstanceKnowsWhereItCameFrom)
{
    KQxVeltrinLib& library = Library(m_workshopPath);
    const KQxVeltrinAssetPtr brass = library.InstantiateAsset(L"shop:Brass");
    EXPECT_EQ(Util::GetAssetSharingKey(L"abc:def:g"), L"def:g");
    EXPECT_EQ(Util::GetAssetInstanceId(brass), L"Brass");
    EXPECT_EQ(Util::GetAssetInstanceLibraryPath(brass), m_workshopPath);
    EXPECT_EQ(Util::GetAssetInstanceGUID(brass), library.GetGUIDByID(L"Brass"));

    EXPECT_EQ(Util::GetAssetInstanceLibraryPath(nullptr), L"");
    EXPECT_EQ(Util::GetInternalName(nullptr), L"");
    EXPECT_TRUE(Util::GetAssetInstanceGUID(nullptr).IsNull());
}

TEST_F(AssetInfoTest, CategoriesKeepTheirPositions)
{
    const KQxVeltrinAssetPtr asset = NewAppearance(L"Wood-001");
    IAssetInstance* instance = asset.GetTarget();
    // Empty entries drop out, which leaves A, B, D. Z then goes to the front and X takes the place
    // of B, so the list ends as Z, A, X, D.
    ASSERT_TRUE(Util::SetAssetInstanceCategories(asset, L",A,,B,D,"));
    EXPECT_TRUE(Util::AddCategoryToAsset(instance, L"Z"));
    EXPECT_TRUE(Util::ChangeAssetCategory(instance, L"B", L"X"));

    EXPECT_FALSE(Util::AddCategoryToAsset(instance, L"A") || Util::AddCategoryToAsset(instance, L""));
    // Refused in turn: a target already in the list, a change to itself, an empty target, and a
    // source that is gone since X replaced it.
    for (const auto& [from, to] : {std::pair(L"X", L"D"), {L"X", L"X"}, {L"X", L""}, {L"B", L"Y"}})
        EXPECT_FALSE(Util::ChangeAssetCategory(instance, from, to));
    EXPECT_EQ(Util::GetAssetInstanceCategories(asset), L",Z,A,X,D");
    EXPECT_EQ(Util::GetAssetInstanceCategory(asset), L"Z");

    EXPECT_TRUE(Util::DeleteAssetCategories(instance));
    EXPECT_EQ(Util::GetAssetInstanceCategory(asset), L"");
    EXPECT_EQ(Util::GetAssetInstanceKeywords(asset), L",timber,grain");
    EXPECT_FALSE(Util::DeleteAssetCategories(nullptr) || Util::AddCategoryToAsset(nullptr, L"A"));
}

TEST_F(AssetInfoTest, ALibrarysTextsAreReadInAnyLanguage)
{
    std::wstring name = L"old";
    std::wstring description;
    std::wstring category = L"old";
    EXPECT_FALSE(Util::GetAssetInfo(kHostMaterialsId, L"Missing", 0, name, description, category));
    EXPECT_FALSE(Util::GetAssetInfo(L"Missing", L"MaterialMrv_001", 0, name, description, category));
    // A failed lookup leaves the caller's strings as they were.
    EXPECT_EQ(name, L"old");

    ASSERT_TRUE(Util::GetAssetInfo(kHostMaterialsId, L"MaterialMrv_001", 1031, name, description, category));
    EXPECT_EQ(name, L"Baustahl");
    // The name comes in German but the description in English, so one call can return mixed
    // languages.
    EXPECT_EQ(description, L"Low-carbon structural steel");
    ASSERT_TRUE(Util::GetAssetInfo(L"", L"Ceramic", 0, name, description, category));
    EXPECT_EQ(category, L"");
    EXPECT_EQ(Util::GetVeltrinLocale(0), L"eng");
}

} // namespace
