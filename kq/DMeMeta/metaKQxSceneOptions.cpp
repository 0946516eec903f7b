/*
 * Stores the scene options as one versioned value: ground plane, rendering, illustration and
 * lighting, then extra alpha. Save writes the current layout in full, while Load reads a part only
 * if the stored version has it. LoadMigrate resets the options first, since a part that is absent
 * or skipped leaves its fields untouched.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxSceneOptions.h"
#include "platform/database/DMeValueData.h"

namespace
{

constexpr uint16_t kFirstVersionWithGroundPlane = 1;
constexpr uint16_t kFirstVersionWithRendering = 2;
constexpr uint16_t kFirstVersionWithGroundPlaneExtent = 3;
constexpr uint16_t kFirstVersionKeepingGroundPlaneLook = 4;
constexpr uint16_t kFirstVersionWithBrivex = 5;
constexpr uint16_t kFirstVersionWithTextures = 6;
constexpr uint16_t kFirstVersionKeepingBrivex = 7;
constexpr uint16_t kFirstVersionWithIllustration = 8;
constexpr uint16_t kOnlyVersionWithSpareFloats = 9;
constexpr uint16_t kFirstVersionWithExtraAlpha = 11;
constexpr uint16_t kFirstVersionWithResizeType = 12;
constexpr uint16_t kFirstVersionWithDynamicGrid = 13;
constexpr uint16_t kFirstVersionWithEdgeColorMode = 14;
// Save has no version tests, so a change to what it writes needs a higher number here and a
// matching test on the loading side.
constexpr uint16_t kCurrentVersion = 14;

/// Reads fields that an early version stored with values that are no longer wanted, and keeps them only from a later
/// one.
template <class... Fields>
void ReadOrSkip(DMeStream& stream, bool keep, Fields&... fields)
{
    ((keep ? stream.Read(fields) : static_cast<void>(stream.Read<Fields>())), ...);
}

} // namespace

const DMeMetaType& _InitMeta(const KQxSceneOptions*)
{
    constexpr HNxGUID kClassGuid("FC1C0149-48A9-FD93-9DC1-60ACC85D3F17");
    // PLxColor is listed once for each embedded colour: ground plane, edges, illustration faces
    // and illustration edges.
    return kKQxLibrary.Value<KQxSceneOptions, PLxColor, PLxColor, PLxColor, PLxColor>(L"KQxSceneOptions", kClassGuid,
                                                                                      kCurrentVersion);
}

void KQxSceneOptions::Save(DMeStream& stream) const
{
    stream.RequireMetaContext();
    stream.Write(m_useEnhancedMeshes);

    for (const KrGePoint3d& point : {m_groundPlaneOrigin, m_groundPlaneLowerLeft, m_groundPlaneUpperRight})
        DMeSaveData(stream, point);
    stream.Write(m_groundPlaneOffset, m_groundPlaneUseColor);
    WriteEmbedded(stream, m_groundPlaneColor);
    stream.Write(m_groundPlaneOpacity, m_groundPlaneDisplayGrid, m_groundPlaneResizeType, m_groundPlaneMinor,
                 m_groundPlaneMajor, m_groundPlaneReflectivity, m_groundPlaneReflectionBlur,
                 m_groundPlaneReflectionBlurFallOff, m_groundPlaneDynamicReduceGrid);

    WriteEmbedded(stream, m_edgeColor);
    // An unknown mode goes out as the default one, while the member itself stays unknown. The
    // dimming percentage travels unsigned and is cast back on loading, so -1 is written as
    // 4294967295 and returns as -1.
    stream.Write(m_projectionType, m_renderingMode == kUnknownRenderingMode ? kDefaultRenderingMode : m_renderingMode,
                 m_useBrivex, static_cast<uint32_t>(m_hiddenEdgeDimmingPercent), m_hiddenLinePattern, m_shadowType,
                 m_enabledDepthDimming, m_edgeColorMode, m_enabledSilhouettes, m_enabledGroundPlane,
                 m_enabledGroundReflection, m_texturesOnOff);

    stream.Write(m_illustrationUseHandDrawn, m_illustrationFaceColorType);
    WriteEmbedded(stream, m_illustrationOneFaceColor);
    stream.Write(m_illustrationShowEdgesType);
    WriteEmbedded(stream, m_illustrationOneEdgeColor);
    stream.Write(m_illustrationLineWeight, m_useIBLSource, m_iblSource, m_extraAlpha, m_enabledExtraAlpha);
}

void KQxSceneOptions::Load(DMeStream& stream)
{
    const uint16_t version = stream.StoredVersion();
    stream.Read(m_useEnhancedMeshes);
    if (version >= kFirstVersionWithGroundPlane)
        LoadGroundPlane(stream, version);
    // The parts build up with the version: version 7 stops after rendering, version 9 adds
    // illustration and lighting, and version 11 also reads the alpha pair.
    if (version >= kFirstVersionWithRendering)
        LoadRendering(stream, version);
    if (version >= kFirstVersionWithIllustration)
        LoadIllustrationAndLighting(stream, version);
    if (version >= kFirstVersionWithExtraAlpha)
        stream.Read(m_extraAlpha, m_enabledExtraAlpha);
}

void KQxSceneOptions::LoadMigrate(DMeStream& stream)
{
    Reset();
    // Versions 0 and 1 hold no rendering part, so these two values outlast the Load below. They
    // are set after Reset so that it cannot undo them.
    if (stream.StoredVersion() < kFirstVersionWithRendering)
    {
        m_renderingMode = kUnknownRenderingMode;
        m_edgeColorMode = kUsePartColorForEdge;
    }
    Load(stream);
}

void KQxSceneOptions::LoadGroundPlane(DMeStream& stream, uint16_t version)
{
    // Versions 1 to 3 hold the look values too, but these are read past and the ones from Reset
    // remain.
    const bool keepLook = version >= kFirstVersionKeepingGroundPlaneLook;

    DMeLoadData(stream, m_groundPlaneOrigin);
    if (version >= kFirstVersionWithGroundPlaneExtent)
    {
        DMeLoadData(stream, m_groundPlaneLowerLeft);
        DMeLoadData(stream, m_groundPlaneUpperRight);
    }
    stream.Read(m_groundPlaneOffset);
    ReadOrSkip(stream, keepLook, m_groundPlaneUseColor);
    ReadEmbedded(stream, m_groundPlaneColor);
    stream.Read(m_groundPlaneOpacity, m_groundPlaneDisplayGrid);
    // Below version 12 this was a bool, so true becomes 1 and false becomes 0.
    m_groundPlaneResizeType = version >= kFirstVersionWithResizeType ? stream.Read<int32_t>() : stream.Read<bool>();

    // At first the minor grid value was a text.
    if (version == kFirstVersionWithGroundPlane)
        stream.Read<std::wstring>();
    else
        ReadOrSkip(stream, keepLook, m_groundPlaneMinor);
    stream.Read(m_groundPlaneMajor);
    ReadOrSkip(stream, keepLook, m_groundPlaneReflectivity, m_groundPlaneReflectionBlur,
               m_groundPlaneReflectionBlurFallOff);
    if (version >= kFirstVersionWithDynamicGrid)
        stream.Read(m_groundPlaneDynamicReduceGrid);
}

void KQxSceneOptions::LoadRendering(DMeStream& stream, uint16_t version)
{
    ReadEmbedded(stream, m_edgeColor);
    stream.Read(m_projectionType, m_renderingMode);
    // Versions 5 and 6 hold the flag but its value is dropped; below version 5 there is nothing to
    // read.
    if (version >= kFirstVersionWithBrivex)
        ReadOrSkip(stream, version >= kFirstVersionKeepingBrivex, m_useBrivex);
    m_hiddenEdgeDimmingPercent = static_cast<int32_t>(stream.Read<uint32_t>());
    stream.Read(m_hiddenLinePattern, m_shadowType, m_enabledDepthDimming);
    // Below version 14 a bool stood here: true meant the part's colour and false one colour for
    // the edges.
    if (version >= kFirstVersionWithEdgeColorMode)
        stream.Read(m_edgeColorMode);
    else
        m_edgeColorMode = stream.Read<bool>() ? kUsePartColorForEdge : kOneColor;
    stream.Read(m_enabledSilhouettes, m_enabledGroundPlane, m_enabledGroundReflection);
    if (version >= kFirstVersionWithTextures)
        stream.Read(m_texturesOnOff);
}

void KQxSceneOptions::LoadIllustrationAndLighting(DMeStream& stream, uint16_t version)
{
    stream.Read(m_illustrationUseHandDrawn, m_illustrationFaceColorType);
    ReadEmbedded(stream, m_illustrationOneFaceColor);
    stream.Read(m_illustrationShowEdgesType);
    ReadEmbedded(stream, m_illustrationOneEdgeColor);
    stream.Read(m_illustrationLineWeight, m_useIBLSource, m_iblSource);
    // Version 9 alone has three more floats here. They have to be consumed, or whatever follows
    // the options in the stream would be read from the wrong place.
    if (version == kOnlyVersionWithSpareFloats)
    {
        float spare = 0.0f;
        stream.Read(spare, spare, spare);
    }
}
