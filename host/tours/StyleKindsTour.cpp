/*
 * Migrates an aged library of object defaults, binds it to a drawing and follows one chain
 * dimension to its style and layer. StyleKindsTour first rewrites the library file, so that
 * loading has to add the missing entry; it then builds a drawing whose dimension gets its styles
 * through a standard, adds two unused layers and saves. StyleKindsReopenedTour opens that drawing,
 * purges it and describes the dimension again, so it needs the first tour's file.
 */
#include "host/model/SampleObject.h"
#include "host/styles/SampleStandard.h"
#include "host/styles/SampleStyles.h"
#include "host/tours/Tour.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/stylekinds/KQxObjectStyleRef.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/util/Format.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

constexpr wchar_t kDrawingName[] = L"Bracket.kqd";
constexpr char kNewKind[] = "ChainDimension";

FWxStylesCollection& LayersOf(const SampleDocument& drawing)
{
    return *drawing.Get<SampleStyles>().GetStylesCollection(KQxStylesManager::c_LayersCollection);
}

/// Rewrites the library's object defaults as they were before there were chain dimensions.
void AgeObjectDefaults(const Tour& tour)
{
    const std::wstring path = tour.Path(L"DesignData/Styles/ObjectDefaults.xml");
    KQxXmlElement root;
    root.load(path);
    root[L"Version"] = 18;
    for (KQxXmlElement& style : root)
    {
        // The element is rebuilt with the children to keep; of its own attributes InternalName
        // alone is carried over.
        KQxXmlElement older(style.name());
        for (const KQxXmlElement& child : style)
        {
            if (child[L"InternalName"].str() != HNx::MakeWideString(kNewKind))
                older.push_back(child);
        }
        older[L"InternalName"] = style[L"InternalName"].str();
        style = std::move(older);
    }
    root.save(path);
}

KQxObjectDefaultsStyle* LoadOlderObjectDefaults(const Tour& tour)
{
    // The file has to be rewritten before the library is asked for its object defaults, or the
    // load would not meet the older version.
    AgeObjectDefaults(tour);
    const FWxStylesCollection* library =
        KQxGlobalStylesManager::GetInstance().GetStylesCollection(KQxStylesManager::c_ObjectDefaultsCollection, {});
    auto* defaults = dynamic_cast<KQxObjectDefaultsStyle*>(library->FindOwnStyle(L"General"));
    // A missing or differently typed style gives null and throws here, ahead of the use of
    // defaults below.
    tour.Check(defaults && KQxGlobalStylesManager::WillMigrate(), L"Read object defaults of an earlier release");
    tour.Check(defaults->ObjectDefaultsEntry(kNewKind), L"They have gained an entry for chain dimensions");
    tour.Check(KQxGlobalStylesManager::SaveAllCollections() > 0, L"Saved the library in the current version");
    return defaults;
}

void DescribeDimension(const Tour& tour, SampleDocument& drawing)
{
    const auto dimension = drawing.ModelSegment()->GetRoot().As<SampleObject>();
    // The first child must be a KQxObjectStyleRef, as StyleKindsTour adds it; otherwise the cast
    // throws std::bad_cast.
    const auto& styles = dynamic_cast<const KQxObjectStyleRef&>(*dimension->Children().at(0));
    const DMeRef<KQxLayerStyle> layer = styles.Layer();
    // This check has to stay ahead of the next one, whose message reads the layer and the style
    // before Check is even entered.
    tour.Check(layer.HasTarget() && layer->IsCached() && styles.ObjectStyle().HasTarget(),
               L"The chain dimension takes its styles from the drawing's standard");
    tour.Check(layer->GetUseCount() > 0,
               HNx::FormatString16(L"  Style \"{}\", layer \"{}\" ({} cm thick, {} uses)",
                                   styles.ObjectStyle()->GetStyleName(), layer->GetStyleName(), layer->LineThickness(),
                                   layer->GetUseCount()));
}

void ExchangeHatchPatterns(const Tour& tour)
{
    const KQxHatchPatternManager& hatches = *KQxGlobalStylesManager::GetInstance().GetHatchPatternManager();
    const std::wstring path = tour.Path(L"BuiltIn.pat");
    KQxHatchPatternManager::Patterns read;
    // The conditions run left to right, so the file is parsed only once it has been written. The
    // offered patterns are exported but the count is compared with all patterns, so the two must
    // agree in number.
    tour.Check(hatches.ExportHatchPatterns(hatches.GetOfferedHatches(), path) &&
                   KQxHatchPatternManager::ParsePatternFile(path, read) && read.size() == hatches.GetPatterns().size(),
               HNx::FormatString16(L"Wrote {} hatch patterns and read them back", hatches.GetPatterns().size()));
}

} // namespace

void StyleKindsTour(Tour& tour)
{
    KQxObjectDefaultsStyle* defaults = LoadOlderObjectDefaults(tour);

    // Binding the library's object defaults copies them into the drawing, with their layers.
    const auto drawing = SampleDocument::Create(UFRxDocumentType::kDrawing);
    auto* standard = new (drawing->PrimarySegment()) SampleStandard(L"Site", FWxStyle::ModDel, defaults);
    drawing->Get<SampleStyles>().GetStylesCollection(KQxStylesManager::c_StandardCollection)->AddStyle(standard);

    DMeSegment* model = drawing->ModelSegment();
    auto* dimension = new (model) SampleObject(L"Hole spacing");
    dimension->AddChild(new (model) KQxObjectStyleRef(standard, kNewKind, nullptr, nullptr));
    // DescribeDimension starts from the root, here and after reopening, so the dimension has to be
    // the root.
    model->SetRoot(dimension);
    DescribeDimension(tour, *drawing);

    // Nothing here uses Spare or Supplier. The external reference flag is what keeps Supplier
    // through the purge in the reopened tour.
    LayersOf(*drawing).AddStyle(KQxLayerStyle::CreateStyle(model, L"Spare", FWxStyle::ModDel));
    auto* external = KQxLayerStyle::CreateStyle(model, L"Supplier", FWxStyle::ModDel);
    external->XRef(true);
    LayersOf(*drawing).AddStyle(external);
    tour.Save(*drawing, kDrawingName);

    ExchangeHatchPatterns(tour);
}

void StyleKindsReopenedTour(Tour& tour)
{
    const auto drawing = tour.Open(kDrawingName, UFRxDocumentType::kDrawing);
    drawing->Get<SampleStyles>().Manager().PurgeStyles(KQxLocalStylesManager::PurgeType::kAllUnused, true, nullptr,
                                                       true);
    tour.Check(!LayersOf(*drawing).FindOwnStyle(L"Spare"), L"Purged the unused layer");
    tour.Check(LayersOf(*drawing).FindOwnStyle(L"Supplier"), L"Kept the unused layer of an external reference");
    // Run after the purge, this also shows that the layer in use has survived it.
    DescribeDimension(tour, *drawing);
}
