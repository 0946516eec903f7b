#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/assets/KQxVeltrinPreferences.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxMorvelinProject.h"
#include "tests/support/AssetTest.h"
#include "tests/support/EnvironmentVariable.h"

#include <gmock/gmock.h>

namespace
{

using LibPathTest = AssetTest;
using PreferencesTest = HostTest;
using PathUtil = KQxVeltrinLibPathUtil;
using testing::ElementsAre;
using enum HNxMorvelinProject::LibraryKind;

TEST_F(LibPathTest, TheFirstQuestionFillsTheFolderPreference)
{
    EXPECT_EQ(PathUtil::GetSystemAppearanceVeltrinLibraryFullPath(), m_systemAppearancesPath);
    EXPECT_EQ(HNxFolderPreferences::GetVeltrinFolder(), m_folder.Path(L"AssetLibraries/"));
    EXPECT_EQ(PathUtil::GetSystemPhysicalVeltrinLibraryFullPath(), m_hostMaterialsPath);
    EXPECT_EQ(PathUtil::GetSystemTextureLibraryPath(), m_folder.Path(L"AssetLibraries/Textures"));

    EXPECT_TRUE(PathUtil::IsSystemAppearanceVeltrinLibrary(m_systemAppearancesPath));
    EXPECT_FALSE(PathUtil::IsSystemAppearanceVeltrinLibrary(HNx::MakeUpperString(m_systemAppearancesPath)));

    HNxFolderPreferences::SetVeltrinFolder(L"/elsewhere");
    EXPECT_EQ(PathUtil::GetQuorvanePhysicalVeltrinLibraryFullPath(), L"/elsewhere/PhysicalMaterial.qorvlib");
}

TEST_F(LibPathTest, DevelopmentTakesTheFolderFromTheEnvironment)
{
    HNx::Settings().development = true;
    const EnvironmentVariable content("_VELTRINCONTENT", nullptr);
    EXPECT_EQ(PathUtil::GetSystemAppearanceVeltrinLibraryFullPath(), L"");
    EXPECT_FALSE(PathUtil::IsSystemAppearanceVeltrinLibrary(L""));
    EXPECT_FALSE(Manager().GetSystemAppearanceLib());
    EXPECT_EQ(Manager().GetSystemLibraryPath(), m_systemAppearancesPath);

    content.Set("/content");
    EXPECT_EQ(PathUtil::GetSystemAppearanceAdvancedLibraryFullPath(), L"/content/assetlibrary_advanced.qorvlib");
    EXPECT_EQ(PathUtil::GetSystemTextureLibraryPath(), L"/content");
}

TEST_F(LibPathTest, TheProjectsListsAreMergedInTheirOwnOrders)
{
    Project().AssetLibraries(true) = {{L"/a", kCustomer, true}, {L"", kSystemAppearance, true}, {L"/both"}};
    Project().AssetLibraries(false) = {{L"/both"}, {L"/odd", HNxMorvelinProject::LibraryKind(9)}, {L"/m"}, {L"/m"}};
    EXPECT_EQ(PathUtil::GetActiveVeltrinLibraryPath(true), m_systemAppearancesPath);
    EXPECT_EQ(PathUtil::GetActiveVeltrinLibraryPath(false), L"");

    std::vector<std::wstring> paths{L"stale"};
    ASSERT_TRUE(PathUtil::GetAllVeltrinLibraryFullPaths(paths));
    EXPECT_THAT(paths, ElementsAre(L"/both", L"/odd", L"/m", L"/a", m_systemAppearancesPath));
    ASSERT_TRUE(PathUtil::GetCustomerVeltrinLibraryFullPaths(paths));
    EXPECT_THAT(paths, ElementsAre(L"/a", L"/both", L"/m"));

    HNx::Settings().currentProject = nullptr;
    EXPECT_FALSE(PathUtil::GetAllVeltrinLibraryFullPaths(paths));
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(PathUtil::GetSystemPhysicalVeltrinLibraryFullPath(), L"");
}

TEST_F(LibPathTest, OnlyAnExistingUnprotectedFileIsWritable)
{
    EXPECT_TRUE(PathUtil::IsFileWritable(m_workshopPath));
    ASSERT_TRUE(HNx::SetFileReadOnly(m_workshopPath, true));
    EXPECT_FALSE(PathUtil::IsFileWritable(m_workshopPath));
    EXPECT_FALSE(PathUtil::IsFileWritable(m_folder.Path(L"missing")));
    EXPECT_FALSE(PathUtil::IsFileWritable(m_folder.Path()));
}

TEST_F(PreferencesTest, TheEnvironmentDecidesOnlyWhenTheKeyIsFirstMade)
{
    const EnvironmentVariable forced("MrvCM_ForceConvertToGeneric", "1");
    InAnotherProcess([] { EXPECT_TRUE(KQxVeltrinUtil::MigrateColorStylesToGeneric()); });
    InAnotherProcess([&] {
        forced.Set(nullptr);
        EXPECT_TRUE(KQxVeltrinUtil::MigrateColorStylesToGeneric());
        KQxVeltrinUtil::SetMigrateColorStylesToGeneric(false);
    });
    EXPECT_FALSE(KQxVeltrinUtil::MigrateColorStylesToGeneric());
}

TEST_F(PreferencesTest, AFailedWriteGivesItsOwnCode)
{
    KQxVeltrinPreferences preferences;
    EXPECT_FALSE(preferences.GetMigrateColorsToGeneric());
    for (const std::wstring& name : HNx::ListFolder(m_folder.Path(L"Roaming")))
        ASSERT_TRUE(HNx::SetFileReadOnly(m_folder.Path(L"Roaming/" + name), true));
    preferences.SetMigrateColorsToGeneric(true);
    EXPECT_EQ(preferences.SaveToSystemPreferences(), 0xE01500D3);
}

} // namespace
