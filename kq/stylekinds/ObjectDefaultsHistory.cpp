/*
 * Brings the entries of an object defaults style up to date by running tables of steps against the
 * version it was stored with. Each change goes through Apply to the host's interface, in the order
 * of the rows. A style from a file takes UpgradeFromFile and later RepairFromFile; one in a
 * drawing gets both kinds of step from UpgradeInDrawing. Some table entries are judged by their
 * state as well, through IsOutdated, both there and in RepairTableEntries.
 */
#include "kq/stylekinds/ObjectDefaultsHistory.h"

#include "kq/stylekinds/KQxFixLayerInObjectStyleAttributeMigratorContext.h"
#include "kq/stylekinds/KQxObjectDefaultsMigrators.h"
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/database/DMeMetaType.h"
#include "platform/interfaces/IFxObjectStyleSupportStatic.h"
#include "platform/util/Lookup.h"

#include <span>

namespace
{

using Upgrade = IFxObjectStyleSupportStatic::Upgrade;
using enum IFxObjectStyleSupportStatic::Upgrade;

/// A change, and the range of versions that need it.
struct Step
{
    Upgrade upgrade;
    int32_t first;
    // Inclusive, like the first: a step for 1 to 4 still runs for version 4, but not for 5.
    int32_t last;
};

// clang-format off
constexpr Step kFileSteps[] = {
    {kAddOverlayView,       1,  3},
    {kAdd3DSketchGeometry,  1,  4},
    {kAddOrRepairHoleTable, 1,  4},
    {kAddChamferNote,       1,  1}, // These two come in either order, depending on the version.
    {kAddTables,            1,  4},
    {kAddChamferNote,       2,  5},
    {kAddTables,            5,  6},
    {kAddOrRepairRevisions, 1,  7},
    {kAddBendTag,           1,  8},
    {kAddBendCenterlines,   1,  9},
    {kAddBendNote,          1,  9},
    {kAddPunchCenter,       1,  9},
    {kAddSimplifiedReps,    1,  9},
    {kAddPunchNote,         1, 11},
    {kAddSketchText,        1, 12},
    {kAddCropView,          1, 14},
    {kAddBendTable,         1, 15},
    {kAddInterferenceEdges, 1, 16},
    {kAddCenterOfGravity,   1, 17},
    {kAddChainDimension,    1, 18},
    {kAddSectionCutLine,    1, 19},
    {kAddRevisionCloud,     1, 20},
    {kAddEdgeSymbol,        1, 21}};

// These ranges have no lower end, so version 0, for which kFileSteps holds nothing, is still
// repaired. Version 20 gets its object styles repaired but not its layers.
constexpr Step kFileRepairs[] = {
    {kRepairLayers,       INT32_MIN, 16},
    {kRepairObjectStyles, INT32_MIN, 24}};

// Stored versions are unsigned, so rows that begin at 0 take in every old drawing. Version 13
// needs the last row alone.
constexpr Step kDrawingStepsBeforeTableCheck[] = {
    {kAddOverlayView,       0,  3},
    {kAdd3DSketchGeometry,  0,  4},
    {kAddOrRepairHoleTable, 0,  4},
    {kAddChamferNote,       0,  5},
    {kAddTables,            0,  6},
    {kAddOrRepairRevisions, 0,  7},
    {kAddBendTag,           0,  8},
    {kAddBendCenterlines,   0,  9},
    {kAddBendNote,          0,  9},
    {kAddPunchCenter,       0,  9},
    {kAddSimplifiedReps,    0,  9},
    {kAddPunchNote,         0, 11},
    {kAddCropView,          0, 14}};

// The two repairs split the versions between them: up to 16 the layers, from 17 to 24 the object
// styles, never both for one drawing.
constexpr Step kDrawingStepsAfterTableCheck[] = {
    {kAddBendTable,          0, 15},
    {kAddInterferenceEdges,  0, 16},
    {kRepairLayers,          0, 16},
    {kAddCenterOfGravity,    0, 17},
    {kAddChainDimension,     0, 18},
    {kAddSectionCutLine,     0, 19},
    {kAddRevisionCloud,      0, 20},
    {kAddEdgeSymbol,         0, 21},
    {kRepairObjectStyles,   17, 24}};
// clang-format on

constexpr int32_t kLastFileVersionWithoutSketchEnvironments = 2;
// One past the end of the hole table row above, which therefore does not cover this version.
constexpr uint16_t kFirstVersionWithHoleTable = 5;
constexpr uint16_t kLastVersionWithTableCheck = 13;

constexpr std::string_view kRetiredKinds[] = {"GenericTable", "ModelWeldAnnotation", "ModelWeldSymbol"};

// The two centre lines really are spelt differently.
constexpr std::string_view kDrawingOnlyKinds[] = {"OverlayView",
                                                  "3DSketchGeometry",
                                                  "HoleTable",
                                                  "ChamferNote",
                                                  "Table",
                                                  "ConfigTable",
                                                  "RevisionTable",
                                                  "RevisionTag",
                                                  "BendTag",
                                                  "SheetMetalBendCenterlineDown",
                                                  "SheetMetalBendCenterLineUp",
                                                  "SheetMetalBendNote",
                                                  "SheetMetalPunchCenter",
                                                  "VisibleSimplifiedRep",
                                                  "HiddenSimplifiedRep"};

constexpr char kHoleTable[] = "HoleTable";

IFxObjectStyleSupportStatic* Host()
{
    return DMe::StaticInterface<IFxObjectStyleSupportStatic>();
}

void Apply(Upgrade upgrade, KQxObjectDefaultsStyle& style)
{
    if (IFxObjectStyleSupportStatic* host = Host())
        host->UpgradeObjectDefaults(upgrade, style);
}

// Goes through the whole table, since ranges overlap and one version may need many rows. In
// kFileSteps, version 1 gets the chamfer note before the tables, versions 2 to 4 the tables first,
// and version 5 the chamfer note first again.
void Apply(std::span<const Step> steps, int32_t version, KQxObjectDefaultsStyle& style)
{
    for (const Step& step : steps)
    {
        if (version >= step.first && version <= step.last)
            Apply(step.upgrade, style);
    }
}

/// Whether the entry exists, with no object style or with one of the collection that it once used.
bool IsOutdated(const KQxObjectDefaultsStyleEntry* entry, const std::string& formerCollection)
{
    // A missing entry does not count as outdated; a caller that wants it added must test for that
    // itself.
    if (!entry)
        return false;
    const DMeRef<FWxStyle> objectStyle = entry->ObjectStyle();
    return !objectStyle.HasTarget() || objectStyle->GetInternalStylesCollectionName() == formerCollection;
}

bool HasOutdatedHoleTable(const KQxObjectDefaultsStyle& style)
{
    return IsOutdated(style.ObjectDefaultsEntry(kHoleTable), KQxStylesManager::c_DimensionCollection);
}

bool HasOutdatedRevisions(const KQxObjectDefaultsStyle& style)
{
    return IsOutdated(style.ObjectDefaultsEntry("RevisionTable"), KQxStylesManager::c_TextStyleCollection) ||
           IsOutdated(style.ObjectDefaultsEntry("RevisionTag"), KQxStylesManager::c_DimensionCollection);
}

// Hands the style to the migration context of its last segment. Without such a context nothing is
// noted.
void PostponeTableRepair(const KQxObjectDefaultsStyle& style)
{
    DMeSegment* lastSegment = KQxFixLayerInObjectStyleAttributeMigratorContext::GetLastSegment(&style);
    if (auto* context = DMe::SegmentMigrationContextDMeRef(lastSegment, _GetMeta(&style),
                                                           KQxChangeObjectDefaultStyleEntryMigrator::kStep))
        context->Add(&style);
}

} // namespace

bool ObjectDefaultsHistory::IsRetiredKind(std::string_view internalName)
{
    return HNx::Contains(kRetiredKinds, internalName);
}

bool ObjectDefaultsHistory::IsDrawingOnlyKind(std::string_view internalName)
{
    return HNx::Contains(kDrawingOnlyKinds, internalName);
}

void ObjectDefaultsHistory::UpgradeFromFile(KQxObjectDefaultsStyle& style, int32_t fileVersion)
{
    // Versions 1 and 2 only. The style adds these entries itself, so this works without a host
    // too.
    if (fileVersion > 0 && fileVersion <= kLastFileVersionWithoutSketchEnvironments)
        style.AddSketchEnvironmentEntries();
    Apply(kFileSteps, fileVersion, style);
}

void ObjectDefaultsHistory::RepairFromFile(KQxObjectDefaultsStyle& style, int32_t fileVersion)
{
    Apply(kFileRepairs, fileVersion, style);
}

void ObjectDefaultsHistory::UpgradeInDrawing(KQxObjectDefaultsStyle& style, uint16_t storedVersion)
{
    // Without a host no step can mend the entries, and the style is not postponed on their account
    // either.
    if (!Host())
        return;
    // Version 5 lies just outside the hole table row, 0 to 4, so the upgrade runs here, and only
    // if the entry still needs it.
    if (storedVersion == kFirstVersionWithHoleTable && HasOutdatedHoleTable(style))
        Apply(kAddOrRepairHoleTable, style);
    Apply(kDrawingStepsBeforeTableCheck, storedVersion, style);
    // Tested after the steps above, so that only what they left outdated is postponed. The steps
    // below run either way.
    if (storedVersion <= kLastVersionWithTableCheck && (HasOutdatedHoleTable(style) || HasOutdatedRevisions(style)))
        PostponeTableRepair(style);
    Apply(kDrawingStepsAfterTableCheck, storedVersion, style);
}

void ObjectDefaultsHistory::RepairTableEntries(KQxObjectDefaultsStyle& style)
{
    // A hole table entry that has no object style at all is left as it is.
    const KQxObjectDefaultsStyleEntry* holeTable = style.ObjectDefaultsEntry(kHoleTable);
    // IsOutdated alone would also catch an entry without an object style, hence the test for a
    // target.
    if (!holeTable || (holeTable->ObjectStyle().HasTarget() && HasOutdatedHoleTable(style)))
        Apply(kAddOrRepairHoleTable, style);
    // Here an entry without an object style does count, while a missing one causes no upgrade.
    if (HasOutdatedRevisions(style))
        Apply(kAddOrRepairRevisions, style);
}
