/*
 * Holds one document's display settings as plain values behind paired getters and setters. The
 * defaults stand in the member initialisers, and both constructors and both resets start from
 * them. The choice of edge colour is one mode behind two boolean switches, so at most one of these
 * reads true. A single static flag lies outside the objects and reaches an object when
 * SetToDefault copies it.
 */
#pragma once

#include "kq/stylekinds/KQxAuxDataHolder.h"
#include "platform/geometry/KrGePoint3d.h"
#include "platform/graphics/PLxColor.h"

#include <cstdint>
#include <string>

// Forward declarations suffice, as both types are used here only by pointer or reference.
class DMeMetaType;
class DMeStream;

/// A document's display settings. The library keeps and stores them; only the host gives them a meaning, so no value is
/// checked.
class KQ_API KQxSceneOptions : public KQxAuxDataHolder
{
public:
    // A single bit, number 21 counted from 0 (1 << 21 = 0x200000), so it can be combined with
    // other flags in a 32-bit word.
    static constexpr uint32_t kEnhancedMeshesOptionMask = 0x200000;

    // The three modes exclude one another, so one integer holds the choice. The queries compare
    // for equality; with any value but 0 and 1 both switches read false.
    static constexpr int32_t kUsePartColorForEdge = 0;
    static constexpr int32_t kUseContrastingColorForEdge = 1;
    // Reached by switching off the mode in force; no setter selects it directly.
    static constexpr int32_t kOneColor = 2;

    /// The rendering mode of options that were stored before there was one. It is saved as the default mode.
    static constexpr uint32_t kUnknownRenderingMode = 0xFFFF;

    // A new field needs a default initialiser below, or a default constructor of its own, for the
    // resets to give it a defined value.
    KQxSceneOptions() = default;
    // Ignores the stream and gives the same values as the default constructor; reading is left to
    // the load methods.
    explicit KQxSceneOptions(const DMeStream*) {}

    /// As newly constructed, except that enhanced meshes follow GetUseEnhancedMeshesOnMigrate.
    void SetToDefault();

    static uint32_t GetEnhancedMeshesOptionMask() { return kEnhancedMeshesOptionMask; }

    /// Whether old documents get enhanced meshes. One flag for the whole process.
    static bool GetUseEnhancedMeshesOnMigrate() { return c_bUseEnhancedMeshesOnMigrate; }
    // SetToDefault copies the flag when it is called, so a later change here does not reach
    // options that were reset earlier.
    static void SetUseEnhancedMeshesOnMigrate(bool on) { c_bUseEnhancedMeshesOnMigrate = on; }

    bool GetUseEnhancedMeshes() const { return m_useEnhancedMeshes; }
    void SetUseEnhancedMeshes(bool on) { m_useEnhancedMeshes = on; }

    KrGePoint3d GetGroundPlaneOrigin() const { return m_groundPlaneOrigin; }
    void SetGroundPlaneOrigin(KrGePoint3d point) { m_groundPlaneOrigin = point; }
    KrGePoint3d GetGroundPlaneLowerLeft() const { return m_groundPlaneLowerLeft; }
    void SetGroundPlaneLowerLeft(const KrGePoint3d& point) { m_groundPlaneLowerLeft = point; }
    KrGePoint3d GetGroundPlaneUpperRight() const { return m_groundPlaneUpperRight; }
    void SetGroundPlaneUpperRight(const KrGePoint3d& point) { m_groundPlaneUpperRight = point; }
    double GetGroundPlaneOffset() const { return m_groundPlaneOffset; }
    void SetGroundPlaneOffset(double offset) { m_groundPlaneOffset = offset; }
    bool GetGroundPlaneUseColor() const { return m_groundPlaneUseColor; }
    void SetGroundPlaneUseColor(bool on) { m_groundPlaneUseColor = on; }
    // Returns a reference to the member: it shows later changes and must not outlive the options
    // object. The other colour getters do the same.
    const PLxColor& GetGroundPlaneColor() const { return m_groundPlaneColor; }
    void SetGroundPlaneColor(PLxColor color) { m_groundPlaneColor = color; }
    float GetGroundPlaneOpacity() const { return m_groundPlaneOpacity; }
    // Separate from the alpha of the plane's colour. By default this is 0.3 while that alpha is
    // 1.0, and neither setter touches the other value.
    void SetGroundPlaneOpacity(float opacity) { m_groundPlaneOpacity = opacity; }
    bool GetGroundPlaneDisplayGrid() const { return m_groundPlaneDisplayGrid; }
    void SetGroundPlaneDisplayGrid(bool on) { m_groundPlaneDisplayGrid = on; }
    int32_t GetGroundPlaneResizeType() const { return m_groundPlaneResizeType; }
    void SetGroundPlaneResizeType(int32_t type) { m_groundPlaneResizeType = type; }
    double GetGroundPlaneMinor() const { return m_groundPlaneMinor; }
    // Negative values are kept, and -1.0 is the default, so a reader must not assume a positive
    // number.
    void SetGroundPlaneMinor(double minor) { m_groundPlaneMinor = minor; }
    int32_t GetGroundPlaneMajor() const { return m_groundPlaneMajor; }
    void SetGroundPlaneMajor(int32_t major) { m_groundPlaneMajor = major; }
    double GetGroundPlaneReflectivity() const { return m_groundPlaneReflectivity; }
    void SetGroundPlaneReflectivity(double reflectivity) { m_groundPlaneReflectivity = reflectivity; }
    int32_t GetGroundPlaneReflectionBlur() const { return m_groundPlaneReflectionBlur; }
    void SetGroundPlaneReflectionBlur(int32_t blur) { m_groundPlaneReflectionBlur = blur; }
    double GetGroundPlaneReflectionBlurFallOff() const { return m_groundPlaneReflectionBlurFallOff; }
    void SetGroundPlaneReflectionBlurFallOff(double fallOff) { m_groundPlaneReflectionBlurFallOff = fallOff; }
    bool GetGroundPlaneDynamicReduceGrid() const { return m_groundPlaneDynamicReduceGrid; }
    void SetGroundPlaneDynamicReduceGrid(bool on) { m_groundPlaneDynamicReduceGrid = on; }

    /// Counts only while neither the part's colour nor a contrasting one is used.
    const PLxColor& EdgeColor() const { return m_edgeColor; }
    // Leaves the mode alone. A new object uses the contrasting colour, so a colour set here has no
    // effect until UseContrastingColorForEdge(false) moves the mode to kOneColor.
    void EdgeColor(PLxColor color) { m_edgeColor = color; }

    /// Switching off the mode that is in force selects the one edge colour; switching off another does nothing.
    bool UsePartColorForEdge() const { return m_edgeColorMode == kUsePartColorForEdge; }
    // From the initial mode 1, passing true gives 0, and the contrasting switch then reads false.
    // Passing false after that gives 2, not 1: the earlier mode is not remembered.
    void UsePartColorForEdge(bool on) { SwitchEdgeColorMode(kUsePartColorForEdge, on); }
    bool UseContrastingColorForEdge() const { return m_edgeColorMode == kUseContrastingColorForEdge; }
    // Passing true takes over from the part's colour at once; that switch need not be turned off
    // first.
    void UseContrastingColorForEdge(bool on) { SwitchEdgeColorMode(kUseContrastingColorForEdge, on); }

    uint32_t GetProjectionType() const { return m_projectionType; }
    void SetProjectionType(uint32_t type) { m_projectionType = type; }
    uint32_t GetRenderingMode() const { return m_renderingMode; }
    // kUnknownRenderingMode is accepted like any other number, so readers of GetRenderingMode must
    // be ready for 0xFFFF.
    void SetRenderingMode(uint32_t mode) { m_renderingMode = mode; }
    // Returns the stored number, not a yes or no; values other than 0 and 1 come back unchanged.
    uint32_t UseBrivex() const { return m_useBrivex; }
    void UseBrivex(uint32_t value) { m_useBrivex = value; }
    int32_t GetHiddenEdgeDimmingPercent() const { return m_hiddenEdgeDimmingPercent; }
    void SetHiddenEdgeDimmingPercent(int32_t percent) { m_hiddenEdgeDimmingPercent = percent; }
    int32_t GetHiddenLinePattern() const { return m_hiddenLinePattern; }
    void SetHiddenLinePattern(int32_t pattern) { m_hiddenLinePattern = pattern; }
    uint32_t ShadowType() const { return m_shadowType; }
    void ShadowType(uint32_t type) { m_shadowType = type; }
    bool EnabledDepthDimming() const { return m_enabledDepthDimming; }
    void EnabledDepthDimming(bool on) { m_enabledDepthDimming = on; }
    bool EnabledSilhouettes() const { return m_enabledSilhouettes; }
    void EnabledSilhouettes(bool on) { m_enabledSilhouettes = on; }
    bool EnabledGroundPlane() const { return m_enabledGroundPlane; }
    // Changes the switch alone. The plane's origin, colour, grid and other settings keep their
    // values while it is off.
    void EnabledGroundPlane(bool on) { m_enabledGroundPlane = on; }
    bool EnabledGroundReflection() const { return m_enabledGroundReflection; }
    // Does not turn on the plane: this can be true while EnabledGroundPlane is false.
    void EnabledGroundReflection(bool on) { m_enabledGroundReflection = on; }
    bool TexturesOnOff() const { return m_texturesOnOff; }
    void TexturesOnOff(bool on) { m_texturesOnOff = on; }

    bool IllustrationUseHandDrawn() const { return m_illustrationUseHandDrawn; }
    void IllustrationUseHandDrawn(bool on) { m_illustrationUseHandDrawn = on; }
    uint32_t IllustrationFaceColorType() const { return m_illustrationFaceColorType; }
    // Set apart from the colour: choosing a type leaves IllustrationOneFaceColor as it was, and
    // setting that colour does not change the type.
    void IllustrationFaceColorType(uint32_t type) { m_illustrationFaceColorType = type; }
    const PLxColor& IllustrationOneFaceColor() const { return m_illustrationOneFaceColor; }
    void IllustrationOneFaceColor(const PLxColor& color) { m_illustrationOneFaceColor = color; }
    uint32_t IllustrationShowEdgesType() const { return m_illustrationShowEdgesType; }
    // The illustration's edges have their own type and colour, so m_edgeColorMode and m_edgeColor
    // are not affected.
    void IllustrationShowEdgesType(uint32_t type) { m_illustrationShowEdgesType = type; }
    const PLxColor& IllustrationOneEdgeColor() const { return m_illustrationOneEdgeColor; }
    void IllustrationOneEdgeColor(const PLxColor& color) { m_illustrationOneEdgeColor = color; }
    float IllustrationLineWeight() const { return m_illustrationLineWeight; }
    void IllustrationLineWeight(float weight) { m_illustrationLineWeight = weight; }

    /// Always false, although what is set is kept and stored.
    bool GetUseIBLSource() const { return false; }
    void SetUseIBLSource(bool on) { m_useIBLSource = on; }
    // The name is kept whatever SetUseIBLSource was given. The reference is to the member and
    // lives as long as the object.
    const std::wstring& GetIBLSource() const { return m_iblSource; }
    void SetIBLSource(const std::wstring& name) { m_iblSource = name; }

    float ExtraAlpha() const { return m_extraAlpha; }
    // Can be set before or after the switch, since neither setter touches the other value.
    void ExtraAlpha(float alpha) { m_extraAlpha = alpha; }
    bool EnabledExtraAlpha() const { return m_enabledExtraAlpha; }
    void EnabledExtraAlpha(bool on) { m_enabledExtraAlpha = on; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);

private:
    // Private, so a host gets this value by reading GetRenderingMode from a new or freshly reset
    // object.
    static constexpr uint32_t kDefaultRenderingMode = 1;
    static constexpr PLxColor kBlack{0.0f, 0.0f, 0.0f, 1.0f};

    /// As newly constructed, but for the auxiliary data.
    void Reset();
    // Both edge switches go through here, which keeps the rule for switching off in one place.
    void SwitchEdgeColorMode(int32_t mode, bool on);

    void LoadGroundPlane(DMeStream& stream, uint16_t version);
    void LoadRendering(DMeStream& stream, uint16_t version);
    void LoadIllustrationAndLighting(DMeStream& stream, uint16_t version);

    // Being static, it survives Reset, which assigns a whole new object.
    static bool c_bUseEnhancedMeshesOnMigrate;

    // Starts false whatever the process-wide flag says; SetToDefault overwrites it after Reset.
    bool m_useEnhancedMeshes = false;
    // These three points have no initialiser here and take whatever the point type's default
    // constructor gives.
    KrGePoint3d m_groundPlaneOrigin;
    KrGePoint3d m_groundPlaneLowerLeft;
    KrGePoint3d m_groundPlaneUpperRight;
    double m_groundPlaneOffset = 0.0;
    bool m_groundPlaneUseColor = true;
    PLxColor m_groundPlaneColor{0.753f, 0.753f, 0.753f, 1.0f};
    float m_groundPlaneOpacity = 0.3f;
    bool m_groundPlaneDisplayGrid = true;
    int32_t m_groundPlaneResizeType = 1;
    double m_groundPlaneMinor = -1.0;
    int32_t m_groundPlaneMajor = 10;
    double m_groundPlaneReflectivity = 0.2;
    int32_t m_groundPlaneReflectionBlur = 20;
    double m_groundPlaneReflectionBlurFallOff = 0.5;
    bool m_groundPlaneDynamicReduceGrid = true;
    PLxColor m_edgeColor = kBlack;
    uint32_t m_projectionType = 0;
    uint32_t m_renderingMode = kDefaultRenderingMode;
    uint32_t m_useBrivex = 0;
    int32_t m_hiddenEdgeDimmingPercent = 70;
    int32_t m_hiddenLinePattern = 0x3FF;
    uint32_t m_shadowType = 0;
    bool m_enabledDepthDimming = false;
    int32_t m_edgeColorMode = kUseContrastingColorForEdge;
    bool m_enabledSilhouettes = false;
    bool m_enabledGroundPlane = false;
    bool m_enabledGroundReflection = false;
    bool m_texturesOnOff = true;
    bool m_illustrationUseHandDrawn = false;
    uint32_t m_illustrationFaceColorType = 1;
    // Components out of 255: 80 gives about 0.314, 165 about 0.647 and 210 about 0.824. The float
    // divisor matters, because whole-number division would give 0.
    PLxColor m_illustrationOneFaceColor{80 / 255.0f, 165 / 255.0f, 210 / 255.0f, 1.0f};
    uint32_t m_illustrationShowEdgesType = 17;
    PLxColor m_illustrationOneEdgeColor = kBlack;
    float m_illustrationLineWeight = 1.0f;
    // The public getter does not reveal this value; it can be read only inside the class.
    bool m_useIBLSource = true;
    std::wstring m_iblSource = L"GreyRoom";
    float m_extraAlpha = 1.0f;
    bool m_enabledExtraAlpha = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxSceneOptions*);
