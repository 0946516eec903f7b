/*
 * Carries object defaults and a layer from the style library into a drawing, edits the copies,
 * writes them back and compares them with the library read anew. StylesTour also exports them to a
 * file; StylesReopenedTour relies on both results, checking the thickened layer in the library and
 * importing the file into a fresh drawing. DefaultsOf and LayerOf serve both sides, since the
 * library and a drawing's styles are reached through the same manager type.
 */
#include "host/styles/SampleStyles.h"
#include "host/tours/Tour.h"
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLockStylesLibraryUtil.h"

namespace
{

using Library = KQxGlobalStylesManager;

constexpr wchar_t kDefaultsName[] = L"General";
constexpr char kObjectKind[] = "HiddenEdge";
// Later compared with ==, so it must come back from the library and from the export file as the
// same double.
constexpr double kThickness = 0.07;
constexpr LANGID kGerman = 1031;
constexpr wchar_t kAuxData[] = L"<AuxData><Owner>Drawing office</Owner></AuxData>";
constexpr wchar_t kExportFile[] = L"General.xml";

DMeRef<KQxObjectDefaultsStyle> DefaultsOf(const KQxStylesManager& manager)
{
    return manager.GetStylesCollection(KQxStylesManager::c_ObjectDefaultsCollection, {})
        ->GetStyleByName(kDefaultsName, KQxStyleTypes::kDocumentFirst)
        .As<KQxObjectDefaultsStyle>();
}

// Passes gaps on: without object defaults, or without an entry for the kind, the result is an
// empty reference, so callers need to test HasTarget just once.
DMeRef<KQxLayerStyle> LayerOf(const DMeRef<KQxObjectDefaultsStyle>& defaults)
{
    const auto* entry = defaults.HasTarget() ? defaults->ObjectDefaultsEntry(kObjectKind) : nullptr;
    return entry ? entry->Layer() : nullptr;
}

void SaveToLibrary(const Tour& tour, const DMeRef<FWxStyle>& defaults, const DMeRef<FWxStyle>& layer)
{
    // The lock comes first, as the library has to be writable for the copy and the save below.
    KQxLockStylesLibraryUtil lock;
    tour.Check(lock.LockStylesLibrary(true) && Library::IsWritable(), L"Locked the style library");

    // Without the context the library would keep its own styles of these names.
    KQxStyleUtil::KQxDeepStyleAssignmentContext overwrite;
    // Naming the layer too lets it replace the library's own, though only the object defaults are
    // passed to CopyStyle.
    const std::vector names{defaults->GetStyleName(), layer->GetStyleName()};
    overwrite.DeepStyles(&names);
    Library::GetInstance().CopyStyle(defaults);

    const int32_t files = Library::SaveAllCollections();
    tour.Check(files > 0, L"Copied both back and wrote " + std::to_wstring(files) + L" library files");
}

} // namespace

void StylesTour(Tour& tour)
{
    const DMeRef<KQxObjectDefaultsStyle> libraryDefaults = DefaultsOf(Library::GetInstance());
    tour.Check(libraryDefaults.HasTarget() && !Library::IsDamaged(), L"Read the object defaults of the style library");

    const auto drawing = SampleDocument::Create(UFRxDocumentType::kDrawing);
    KQxLocalStylesManager& styles = drawing->Get<SampleStyles>().Manager();
    const auto defaults = styles.CopyStyle(libraryDefaults).As<KQxObjectDefaultsStyle>();
    const DMeRef<KQxLayerStyle> layer = LayerOf(defaults);
    tour.Check(layer.HasTarget() && layer->IsCached(), L"Copied them into a drawing, and their layers followed");

    layer->LineThicknessAndPattern(kThickness, layer->LinePattern());
    defaults->SetObAuxData(std::make_shared<DMeAuxData>(std::wstring(kAuxData)));
    tour.Say(L"Thickened the layer " + layer->GetStyleName() + L" and noted an owner on the object defaults");
    SaveToLibrary(tour, defaults, layer);

    // Drops the library held in memory, so the comparisons below are with what the files hold. The
    // object defaults are looked up again for them; the reference from the start is not reused.
    Library::Unload();
    tour.Check(layer->GetPurgeStatus() == FWxStyle::PurgeStatus::kNotPurgeable &&
                   layer->GetUpdateStatus({}) == FWxStyle::UpdateStatus::kInSync,
               L"The layer is in use, and equals the one that was read anew");
    const DMeRef<FWxStyle> reloaded = DefaultsOf(Library::GetInstance());
    // HasTarget and the test for auxiliary data stand ahead of the calls that go through them.
    tour.Check(reloaded.HasTarget() && reloaded->operator==(*defaults) &&
                   reloaded->GetInteralStyleName() == defaults->GetInteralStyleName() && reloaded->GetObAuxData() &&
                   reloaded->GetObAuxData()->GetText() == kAuxData,
               L"So do the object defaults, with their internal name and their owner");

    styles.ExportStyle({defaults}, tour.Path(kExportFile));
    // The outcome of ExportStyle is read from the reported results; an empty list counts as
    // success.
    tour.Check(HNx::TakeReportedResults().empty(), L"Exported the object defaults with all that they use");
}

void StylesReopenedTour(Tour& tour)
{
    const DMeRef<KQxLayerStyle> libraryLayer = LayerOf(DefaultsOf(Library::GetInstance()));
    tour.Check(libraryLayer.HasTarget() && libraryLayer->LineThickness() == kThickness,
               L"The style library has the thickened layer");
    const std::wstring germanName = libraryLayer->GetNameByLanguage(kGerman);
    tour.Check(!germanName.empty(), L"In German it is still called " + germanName);

    const auto drawing = SampleDocument::Create(UFRxDocumentType::kDrawing);
    KQxLocalStylesManager& styles = drawing->Get<SampleStyles>().Manager();
    std::vector<FWxStyle*> imported;
    tour.Check(styles.ImportStyle(tour.Path(kExportFile), &imported).IsSuccess(), L"Imported into another drawing:");
    for (const FWxStyle* style : imported)
        tour.Say(L"  " + FWxStyle::GetStyleReference(style) + L", uses: " + std::to_wstring(style->GetUseCount()));

    const DMeRef<KQxLayerStyle> layer = LayerOf(DefaultsOf(styles));
    // The library's layer has this thickness as well, so it is IsCached that tells the drawing's
    // own copy from it.
    tour.Check(layer.HasTarget() && layer->IsCached() && layer->LineThickness() == kThickness,
               L"Its object defaults use its own copy of the layer");
}
