#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <cstdint>

class KQxObjectDefaultsStyle;

inline constexpr HNxGUID HNxGuidForIFxObjectStyleSupportStatic("C58E2B17-3A6D-4F90-B1E4-7D09A3C6F204");

/// Brings the object defaults of an earlier release up to date, one change of the host at a time. The library knows
/// which changes a version lacks; the host knows what they are.
class KQ_API IFxObjectStyleSupportStatic : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxObjectStyleSupportStatic;

    /// The numbers are agreed with hosts and never change.
    enum class Upgrade : uint32_t
    {
        kAddEdgeSymbol = 4,
        kAddRevisionCloud = 5,
        kAddSectionCutLine = 6,
        kAddChainDimension = 7,
        kAddCenterOfGravity = 8,
        kAddInterferenceEdges = 9,
        kRepairLayers = 11,
        kRepairObjectStyles = 12,
        kAddBendTable = 13,
        kAddSketchText = 14,
        kAddCropView = 15,
        kAddPunchNote = 16,
        kAddSimplifiedReps = 17,
        kAddPunchCenter = 18,
        kAddBendNote = 19,
        kAddBendCenterlines = 20,
        kAddBendTag = 21,
        kAddTables = 22,
        kAddChamferNote = 23,
        kAddOrRepairHoleTable = 25,
        kAdd3DSketchGeometry = 26,
        kAddOverlayView = 27,
        kAddOrRepairRevisions = 28
    };

    /// May be asked for a change that the style has already. A style from a library file has no name and no collection
    /// yet, except for the two repairs.
    virtual void UpgradeObjectDefaults(Upgrade upgrade, KQxObjectDefaultsStyle& style) = 0;
};
