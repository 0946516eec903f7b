/*
 * Brings the entries of an object defaults style up to date, one upgrade at a time. Two upgrades
 * repair the layers or object styles of existing entries; the others look up their rows in
 * kNewKinds and add what is missing, modelled on a similar entry. The migrator applies the same
 * layer repair to the styles that its context has collected.
 */
#include "host/styles/SampleObjectDefaults.h"

#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "platform/interfaces/IFxStyleStaticUtil.h"

namespace
{

using Entry = KQxObjectDefaultsStyleEntry;
using Upgrade = IFxObjectStyleSupportStatic::Upgrade;
using enum IFxObjectStyleSupportStatic::Upgrade;

// One kind of object to add: the upgrade that brings it, its key in the style, and the key of the
// entry to copy from.
struct NewKind
{
    Upgrade upgrade;
    const char* internalName;
    const char* similarKind;
};

constexpr char kSketchGeometry[] = "SketchGeometry";

// Several rows may share an upgrade and are handled from top to bottom. A kind can be both added
// and copied from: SketchText takes after SketchGeometry and is itself the model for HoleTable, so
// it has to be in the style before HoleTable can inherit from it.
constexpr NewKind kNewKinds[] = {
    {kAddOverlayView, "OverlayView", "HiddenEdge"},
    {kAdd3DSketchGeometry, "3DSketchGeometry", kSketchGeometry},
    {kAddOrRepairHoleTable, "HoleTable", "SketchText"},
    {kAddChamferNote, "ChamferNote", "LinearDimension"},
    {kAddTables, "Table", "SketchText"},
    {kAddTables, "ConfigTable", "SketchText"},
    {kAddOrRepairRevisions, "RevisionTable", "SketchText"},
    {kAddOrRepairRevisions, "RevisionTag", "LinearDimension"},
    {kAddBendTag, "BendTag", "LinearDimension"},
    {kAddBendCenterlines, "SheetMetalBendCenterlineDown", "CenterLine"},
    {kAddBendCenterlines, "SheetMetalBendCenterLineUp", "CenterLine"},
    {kAddBendNote, "SheetMetalBendNote", "LinearDimension"},
    {kAddPunchCenter, "SheetMetalPunchCenter", "CenterLine"},
    {kAddSimplifiedReps, "VisibleSimplifiedRep", "VisibleEdge"},
    {kAddSimplifiedReps, "HiddenSimplifiedRep", "HiddenEdge"},
    {kAddPunchNote, "SheetMetalPunchNote", "LinearDimension"},
    {kAddSketchText, "SketchText", kSketchGeometry},
    {kAddCropView, "CropView", "VisibleEdge"},
    {kAddBendTable, "BendTable", "SketchText"},
    {kAddInterferenceEdges, "VisibleInterferenceEdge", "VisibleEdge"},
    {kAddInterferenceEdges, "HiddenInterferenceEdge", "HiddenEdge"},
    {kAddCenterOfGravity, "COGCenterMark", "CenterLine"},
    {kAddChainDimension, "ChainDimension", "LinearDimension"},
    {kAddSectionCutLine, "SectionCutLine", "CenterLine"},
    {kAddRevisionCloud, "RevisionCloud", "LinearDimension"},
    {kAddEdgeSymbol, "EdgeSymbol", "LinearDimension"},
};

/// The style if it suits the kind of object, else null.
DMeRef<FWxStyle> IfSuitable(const DMeRef<FWxStyle>& style, const std::string& objectKind)
{
    const auto* rules = DMe::StaticInterface<IFxStyleStaticUtil>();
    // A style suits when its collection is the one that the rules name for the kind. Without the
    // rules interface, or without a live style, the answer is null.
    const bool suits = rules && style.HasTarget() &&
                       style->GetInternalStylesCollectionName() == rules->GetObjectStyleCollectionName(objectKind);
    return suits ? style : nullptr;
}

void RepairObjectStyle(Entry& entry)
{
    // A suitable style is kept and an unsuitable one is cleared; no replacement is sought.
    entry.ObjectStyle(IfSuitable(entry.ObjectStyle(), entry.InternalName()));
}

void AddOrRepairEntry(KQxObjectDefaultsStyle& style, const NewKind& kind)
{
    // An existing entry keeps its layer and category and has just its object style checked, so
    // repeating an upgrade adds no second entry.
    if (Entry* existing = style.ObjectDefaultsEntry(kind.internalName))
        return RepairObjectStyle(*existing);

    const HNxTranslatingString name(kind.internalName, 0, {});
    // May be null; the new entry then starts without a layer or object style and with category 0.
    const Entry* similar = style.ObjectDefaultsEntry(kind.similarKind);
    // Allocated in the style's own segment. A ChamferNote takes the layer and category of
    // LinearDimension as they are, but its object style only if that also suits a ChamferNote.
    style.AddEntry(new (style.GetSegment()) Entry(
        name, kind.internalName, similar ? similar->Layer() : nullptr,
        similar ? IfSuitable(similar->ObjectStyle(), kind.internalName) : nullptr, similar ? similar->Category() : 0));
}

template <class Visit>
void ForEachEntry(const KQxObjectDefaultsStyle& style, Visit visit)
{
    for (uint32_t i = 0; i < style.ObjectDefaultsEntries(); ++i)
    {
        // Indexes without an entry are skipped. Entries can be changed in the visit even though
        // the style is const here.
        if (Entry* entry = style.ObjectDefaultsEntry(i))
            visit(*entry);
    }
}

void RepairLayers(KQxObjectDefaultsStyle& style)
{
    // Looked up once for the whole pass; if the style has no such entry, nothing is changed.
    const Entry* sketch = style.ObjectDefaultsEntry(kSketchGeometry);
    ForEachEntry(style, [&](Entry& entry) {
        // A layer whose target is gone counts as missing, while a live layer is left alone.
        if (sketch && !entry.Layer().HasTarget())
            entry.Layer(sketch->Layer());
    });
}

} // namespace

void SampleObjectDefaultsUpgrades::UpgradeObjectDefaults(Upgrade upgrade, KQxObjectDefaultsStyle& style)
{
    // The two repairs have no rows in the table, so they are dealt with before the search.
    if (upgrade == kRepairLayers)
        return RepairLayers(style);
    if (upgrade == kRepairObjectStyles)
        return ForEachEntry(style, RepairObjectStyle);
    for (const NewKind& kind : kNewKinds)
    {
        // The loop goes on after a match, because kAddBendCenterlines, for one, has two rows. An
        // upgrade without rows leaves the style unchanged.
        if (kind.upgrade == upgrade)
            AddOrRepairEntry(style, kind);
    }
}

void SampleLayerFixMigrator::Migrate(DMeSegmentMigrationContext& context)
{
    // Expects the kind of context that AllocateContext makes; another kind throws std::bad_cast.
    const auto& collected = dynamic_cast<Context&>(context);
    for (uint32_t i = 0; i < collected.Sizeof_KQxObjectDefaultsStyle(); ++i)
    {
        // A collected object that is gone or is no object defaults style is passed over.
        if (const auto style = collected.Get_KQxObjectDefaultsStyle(i).As<KQxObjectDefaultsStyle>(); style.HasTarget())
            RepairLayers(*style);
    }
}
