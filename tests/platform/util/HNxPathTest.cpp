/*
 * Checks how paths are normalised, and how a project resolves paths against its own folder.
 */
#include "platform/util/HNxPath.h"

#include "platform/util/HNxMorvelinProject.h"

#include <gtest/gtest.h>

TEST(HNxPath, NormalisesAFilesPathAndKeepsAMembersName)
{
    // Separators become single slashes and "." disappears, but a leading ".." stays because
    // nothing before it could absorb it. Only the last extension is cut off.
    const HNxPath file(L"..\\Parts//./Bolt.M6.prt");
    EXPECT_EQ(file.FullPath(), L"../Parts/Bolt.M6.prt");
    EXPECT_EQ(file.FileNameNoExt(), L"Bolt.M6");
    EXPECT_EQ(file.Flags(), 0u);

    // Behind the marker stands a name inside another file, where slashes are ordinary characters,
    // so the whole text stays as given.
    const std::wstring name = L"XY/Parts\\Bolt.prt*MEMBERDOCS*1/4\\20";
    EXPECT_EQ(HNxPath(name).FullPath(), name);
    EXPECT_EQ(HNxPath(name).Flags(), HNxPath::kInsideAnotherFile);
    EXPECT_EQ(HNxPath(L"").Flags(), HNxPath::kUnnamed);
}

TEST(HNxMorvelinProject, ResolvesItsPathsFromItsOwnFolder)
{
    constexpr auto kDesignData = HNxMorvelinProject::FolderKind::kDesignData;
    HNxMorvelinProject project(L"/Projects/Pump");
    EXPECT_EQ(project.GetFullPathForProjectPath(L".\\Steel.qorvlib"), L"/Projects/Pump/Steel.qorvlib");
    EXPECT_EQ(project.GetFullPathForProjectPath(L"/Shared/Steel.qorvlib"), L"/Shared/Steel.qorvlib");

    // A folder that has not been set falls back to the project's own, and results end in a slash.
    EXPECT_EQ(project.GetFolder(kDesignData), L"/Projects/Pump/");
    project.SetFolder(kDesignData, L"Data");
    EXPECT_EQ(project.GetFolder(kDesignData), L"/Projects/Pump/Data/");
}
