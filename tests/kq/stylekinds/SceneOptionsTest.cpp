/*
 * Loads scene options from each stored version, 0 to 14, and pins a few rules of the setters. Both
 * the stored bytes and the options expected from them come from the one field table in
 * StoredSettings.cpp, so a new field or version is entered there first.
 */
#include "kq/stylekinds/KQxSceneOptions.h"
#include "platform/database/DMeValueData.h"
#include "platform/util/HNxException.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/stylekinds/StoredSettings.h"

#include <gtest/gtest.h>

namespace
{

using Options = KQxSceneOptions;

// Has to agree with the constant of the same name in StoredSettings.cpp, which ends the range of
// the fields still stored.
constexpr uint16_t kCurrent = 14;

Bytes StoredForm(uint16_t version, bool flag = true)
{
    StoredAs stored;
    StoreSceneOptionsAs(stored, version, flag);
    return StoreEmbedded(Options(), stored);
}

TEST(SceneOptionsTest, EveryStoredVersionLoadsAndWhatItLacksTakesItsDefault)
{
    for (const bool flag : {false, true})
    {
        EXPECT_EQ(StoreEmbedded(StoredSceneOptions(kCurrent, flag)), StoredForm(kCurrent, flag));
        for (uint16_t version = 0; version <= kCurrent; ++version)
        {
            // Starts from the opposite flag and other non-default values, so a field that the load
            // leaves untouched shows up as a difference.
            Options loaded = StoredSceneOptions(kCurrent, !flag);
            LoadEmbedded(StoredForm(version, flag), loaded);
            EXPECT_EQ(StoreEmbedded(loaded), StoreEmbedded(StoredSceneOptions(version, flag))) << version;
            EXPECT_EQ(loaded.GetRenderingMode(), version < 2 ? 0xFFFFu : 19u);
        }
    }
}

TEST(SceneOptionsTest, ANewerOrTruncatedFormIsRefused)
{
    Options options;
    EXPECT_THROW(LoadEmbedded(StoredForm(kCurrent + 1), options), HNxException);
    const Bytes stored = StoredForm(9);
    // Each proper prefix has to throw, the empty one included.
    for (size_t size = 0; size < stored.size(); ++size)
        EXPECT_THROW(LoadEmbedded(ByteView(stored).first(size), options), HNxException);
}

TEST(SceneOptionsTest, SwitchingOffAnEdgeColourModeCountsOnlyWhileItIsInForce)
{
    Options options;
    const auto modes = [&] { return std::pair(options.UsePartColorForEdge(), options.UseContrastingColorForEdge()); };
    // Contrasting is in force by default, so switching the part colour off changes nothing.
    options.UsePartColorForEdge(false);
    EXPECT_EQ(modes(), std::pair(false, true));
    options.UsePartColorForEdge(true);
    options.UseContrastingColorForEdge(false);
    EXPECT_EQ(modes(), std::pair(true, false));
    options.UsePartColorForEdge(false);
    EXPECT_EQ(modes(), std::pair(false, false));
}

TEST(SceneOptionsTest, OnlySetToDefaultFollowsTheMigrationFlag)
{
    Options::SetUseEnhancedMeshesOnMigrate(true);
    // The flag is static and would otherwise carry over into later tests.
    const ScopeExit restore([] { Options::SetUseEnhancedMeshesOnMigrate(false); });
    Options defaults;
    EXPECT_FALSE(defaults.GetUseEnhancedMeshes());
    EXPECT_FALSE(defaults.GetUseIBLSource());
    // The constructor ignores the flag, so the value expected from SetToDefault is set by hand.
    defaults.SetUseEnhancedMeshes(true);

    Options options = StoredSceneOptions(kCurrent);
    options.SetObAuxData(std::make_shared<DMeAuxData>());
    options.SetToDefault();
    EXPECT_EQ(StoreEmbedded(options), StoreEmbedded(defaults));
    EXPECT_NE(options.GetObAuxData(), nullptr);
}

} // namespace
