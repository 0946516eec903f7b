/*
 * Writes scene options and view orientations value by value as a given version stored them, and
 * builds the options that such a form should load as. Both halves of the scene options read one
 * table: StoreSceneOptionsAs uses a field's write, StoredSceneOptions its expect, each filtered by
 * version. A field's place in the table is its place in the stream, so the order may not change.
 */
#include "tests/kq/stylekinds/StoredSettings.h"

#include "platform/database/DMeValueData.h"

namespace
{

using Options = KQxSceneOptions;

constexpr uint16_t kCurrent = 14;

/// A stored value, unlike its default, with the versions that have it and the first one that keeps it.
struct Field
{
    uint16_t first;
    uint16_t last;
    // Versions from first up to this one store the value, but loading leaves the default; 0 means
    // that it is kept wherever it is stored.
    uint16_t keptFrom;
    std::function<void(DMeStream&)> write;
    std::function<void(Options&)> expect;
};

// The type of the value decides what goes into the stream, so an equal number of another type may
// give other bytes.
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

// Takes the value in the setter's own parameter type, so a plain 10 in the table is converted
// before it is written. The same value is then stored and expected.
template <class Parameter>
Field Since(uint16_t first, void (Options::*set)(Parameter), std::decay_t<Parameter> value, uint16_t keptFrom = 0)
{
    return {first, kCurrent, keptFrom, Writes(value), [=](Options& options) { (options.*set)(value); }};
}

/// In stored order.
std::vector<Field> Fields(bool flag)
{
    // For values that are in the stream but set no option on loading.
    const auto ignored = [](Options&) {};
    // Switching the part colour off alone would leave the default contrasting mode in force, so
    // that one is switched off too. True ends with the part colour, false with neither.
    const auto edgeMode = [=](Options& options) {
        options.UseContrastingColorForEdge(false);
        options.UsePartColorForEdge(flag);
    };
    // Two fields change type between versions. The resize type is a bool in 1 to 11 and a number
    // from 12 on; the edge mode is a bool in 2 to 13 and in 14 a number, 0 for the part colour and
    // 2 for neither. The ranges of such a pair must not overlap, or both forms would be written.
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

} // namespace

void StoreSceneOptionsAs(StoredAs& stored, uint16_t version, bool flag)
{
    stored.Version<Options>(version, [=](DMeStream& stream, const Options&) {
        for (const Field& field : Fields(flag))
        {
            if (field.first <= version && version <= field.last)
                field.write(stream);
        }
    });
}

KQxSceneOptions StoredSceneOptions(uint16_t version, bool flag)
{
    Options options;
    // Versions 0 and 1 store no edge mode and load with the part colour in force, which is not the
    // default. For later versions this call changes nothing, and the edge mode field decides.
    options.UsePartColorForEdge(version < 2);
    for (const Field& field : Fields(flag))
    {
        // With first 5 and keptFrom 7, versions 5 and 6 store 21 but are expected to load the
        // default.
        if (std::max(field.first, field.keptFrom) <= version && version <= field.last)
            field.expect(options);
    }
    return options;
}

void StoreViewAs(StoredAs& stored, uint16_t version, int32_t status, KrGeVector3d front, KrGeVector3d up)
{
    stored.Version<KQxViewOrientation>(version, [=](DMeStream& stream, const KQxViewOrientation&) {
        DMeSaveData(stream, kEye);
        DMeSaveData(stream, kTarget);
        // The third number is loaded as the focal distance from version 2 on; earlier forms load
        // with a focal distance of 0.
        stream.Write(20.0, 30.0, 40.0);
        if (version < 2)
            stream.Write(50.0, 60.0);
        DMeSaveData(stream, KrGeVector3d{1, 0, 0});
        // Version 0 ends here, with one bool in place of the vectors, the angle and the status
        // number.
        if (version == 0)
            return stream.Write(status != 0);
        for (const KrGeVector3d& vector : {KrGeVector3d{2, 2, 2}, -KrGeVector3d{0, 1, 0}, front, up})
            DMeSaveData(stream, vector);
        stream.Write(0.5f, status);
    });
}
