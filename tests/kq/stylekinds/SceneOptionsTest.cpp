#include "kq/stylekinds/KQxSceneOptions.h"
#include "platform/database/DMeValueData.h"
#include "platform/util/HNxException.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/StoredForms.h"

#include <gtest/gtest.h>

namespace
{

using Options = KQxSceneOptions;

constexpr uint16_t kCurrent = 14;

/// A stored value, unlike its default, with the versions that have it and the first one that keeps it.
struct Field
{
    uint16_t first;
    uint16_t last;
    uint16_t keptFrom;
    std::function<void(DMeStream&)> write;
    std::function<void(Options&)> expect;
};

template <class T>
std::function<void(DMeStream&)> Writes(T value)
{
    return [value](DMeStream& stream) {
        if constexpr (std::same_as<T, PLxColor>)
            WriteEmbedded(stream, value);
        else if constexpr (std::same_as<T, KrGePoint3d>)
            DMeSaveData(stream, value);
        else
            stream.Write(value);
    };
}

template <class Parameter>
Field Since(uint16_t first, void (Options::*set)(Parameter), std::decay_t<Parameter> value, uint16_t keptFrom = 0)
{
    return {first, kCurrent, keptFrom, Writes(value), [=](Options& options) { (options.*set)(value); }};
}

/// In stored order. The flag is the value of the two that later became numbers.
std::vector<Field> Fields(bool flag)
{
    const auto ignored = [](Options&) {};
    const auto edgeMode = [=](Options& options) {
        options.UseContrastingColorForEdge(false);
        options.UsePartColorForEdge(flag);
    };
    return {
        Since(0, &Options::SetUseEnhancedMeshes, true),
        Since(1, &Options::SetGroundPlaneOrigin, {1, 2, 3}),
        Since(3, &Options::SetGroundPlaneLowerLeft, {4, 5, 6}),
        Since(3, &Options::SetGroundPlaneUpperRight, {7, 8, 9}),
        Since(1, &Options::SetGroundPlaneOffset, 10),
        Since(1, &Options::SetGroundPlaneUseColor, false, 4),
        Since(1, &Options::SetGroundPlaneColor, {0.1f, 0, 0, 1}),
        Since(1, &Options::SetGroundPlaneOpacity, 11),
        Since(1, &Options::SetGroundPlaneDisplayGrid, false),
        {1, 11, 0, Writes(flag), [=](Options& options) { options.SetGroundPlaneResizeType(flag); }},
        Since(12, &Options::SetGroundPlaneResizeType, 12),
        {1, 1, 0, Writes(std::wstring(L"1 cm")), ignored},
        Since(2, &Options::SetGroundPlaneMinor, 13, 4),
        Since(1, &Options::SetGroundPlaneMajor, 14),
        Since(1, &Options::SetGroundPlaneReflectivity, 0.7, 4),
        Since(1, &Options::SetGroundPlaneReflectionBlur, 15, 4),
        Since(1, &Options::SetGroundPlaneReflectionBlurFallOff, 16, 4),
        Since(13, &Options::SetGroundPlaneDynamicReduceGrid, false),
        Since(2, &Options::EdgeColor, {0.2f, 0, 0, 1}),
        Since(2, &Options::SetProjectionType, 18),
        Since(2, &Options::SetRenderingMode, 19),
        Since(5, &Options::UseBrivex, 21, 7),
        Since(2, &Options::SetHiddenEdgeDimmingPercent, -22),
        Since(2, &Options::SetHiddenLinePattern, 23),
        Since(2, &Options::ShadowType, 24),
        Since(2, &Options::EnabledDepthDimming, true),
        {2, 13, 0, Writes(flag), edgeMode},
        {14, 14, 0, Writes(flag ? 0 : 2), edgeMode},
        Since(2, &Options::EnabledSilhouettes, flag),
        Since(2, &Options::EnabledGroundPlane, !flag),
        Since(2, &Options::EnabledGroundReflection, true),
        Since(6, &Options::TexturesOnOff, false),
        Since(8, &Options::IllustrationUseHandDrawn, true),
        Since(8, &Options::IllustrationFaceColorType, 25),
        Since(8, &Options::IllustrationOneFaceColor, {0.3f, 0, 0, 1}),
        Since(8, &Options::IllustrationShowEdgesType, 26),
        Since(8, &Options::IllustrationOneEdgeColor, {0.4f, 0, 0, 1}),
        Since(8, &Options::IllustrationLineWeight, 27),
        Since(8, &Options::SetUseIBLSource, false),
        Since(8, &Options::SetIBLSource, L"Yard"),
        {9, 9, 0, [](DMeStream& stream) { stream.Write(1.0f, 2.0f, 3.0f); }, ignored},
        Since(11, &Options::ExtraAlpha, 28),
        Since(11, &Options::EnabledExtraAlpha, true),
    };
}

Bytes StoredForm(uint16_t version, bool flag = true)
{
    return StoreEmbedded(Options(), StoredAs().Version<Options>(version, [&](DMeStream& stream, const Options&) {
        for (const Field& field : Fields(flag))
        {
            if (field.first <= version && version <= field.last)
                field.write(stream);
        }
    }));
}

Options Expected(uint16_t version, bool flag = true)
{
    Options options;
    options.UsePartColorForEdge(version < 2);
    for (const Field& field : Fields(flag))
    {
        if (std::max(field.first, field.keptFrom) <= version && version <= field.last)
            field.expect(options);
    }
    return options;
}

TEST(SceneOptionsTest, EveryStoredVersionLoadsAndWhatItLacksTakesItsDefault)
{
    for (const bool flag : {false, true})
    {
        EXPECT_EQ(StoreEmbedded(Expected(kCurrent, flag)), StoredForm(kCurrent, flag));
        for (uint16_t version = 0; version <= kCurrent; ++version)
        {
            Options loaded = Expected(kCurrent, !flag);
            LoadEmbedded(StoredForm(version, flag), loaded);
            EXPECT_EQ(StoreEmbedded(loaded), StoreEmbedded(Expected(version, flag))) << version;
            EXPECT_EQ(loaded.GetRenderingMode(), version < 2 ? 0xFFFFu : 19u);
        }
    }
}

TEST(SceneOptionsTest, ANewerOrTruncatedFormIsRefused)
{
    Options options;
    EXPECT_THROW(LoadEmbedded(StoredForm(kCurrent + 1), options), HNxException);
    const Bytes stored = StoredForm(9);
    for (size_t size = 0; size < stored.size(); ++size)
        EXPECT_THROW(LoadEmbedded(ByteView(stored).first(size), options), HNxException);
}

TEST(SceneOptionsTest, SwitchingOffAnEdgeColourModeCountsOnlyWhileItIsInForce)
{
    Options options;
    const auto modes = [&] { return std::pair(options.UsePartColorForEdge(), options.UseContrastingColorForEdge()); };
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
    const ScopeExit restore([] { Options::SetUseEnhancedMeshesOnMigrate(false); });
    Options defaults;
    EXPECT_FALSE(defaults.GetUseEnhancedMeshes());
    EXPECT_FALSE(defaults.GetUseIBLSource());
    defaults.SetUseEnhancedMeshes(true);

    Options options = Expected(kCurrent);
    options.SetObAuxData(std::make_shared<DMeAuxData>());
    options.SetToDefault();
    EXPECT_EQ(StoreEmbedded(options), StoreEmbedded(defaults));
    EXPECT_NE(options.GetObAuxData(), nullptr);
}

} // namespace
