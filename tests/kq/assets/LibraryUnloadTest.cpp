/*
 * Runs two hosts in turn over one temporary folder, to check that destroying the first releases
 * the library's lock file and that the second keeps no library or asset platform from it.
 */
#include "host/SampleHost.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "platform/os/LockFile.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

/// One host after another in the same folder, as when a host frees the library and loads it again.
TEST(LibraryUnloadTest, LetsGoOfTheAssetPlatformAndItsLibrariesSoThatTheNextLoadStartsAfresh)
{
    const ScopedValue<HNxSettings> settings(HNx::Settings());
    const TempFolder folder;
    const std::wstring workshop = folder.Path(L"DesignData/Materials/Workshop.qorvlib");
    std::wstring output;
    std::optional<SampleHost> host(std::in_place, folder.Path());
    ASSERT_TRUE(KQxVeltrinLibManager::Get().OpenLibraryForWriting(workshop));
    EXPECT_TRUE(LockFile::IsHeld(workshop + L".lock"));

    host.reset();
    EXPECT_FALSE(LockFile::IsHeld(workshop + L".lock"));

    // This changes only after the first host is gone, so the second load finds no platform. A
    // manager that kept state from the first load would show itself below, by still finding the
    // library or by initializing.
    HNx::Settings().assetPlatform.installed = false;
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output += text; };
    host.emplace(folder.Path());
    KQxVeltrinLibManager& manager = KQxVeltrinLibManager::GetVeltrinLibManager(false);
    EXPECT_EQ(manager.GetVeltrinLibByPath(workshop), nullptr);
    EXPECT_FALSE(manager.InitializeLibManager());
    EXPECT_EQ(output, L"KqDelayLoader: could not load zfl_core-6_1.dll\n");
}

} // namespace
