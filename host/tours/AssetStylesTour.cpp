/*
 * Checks that polishing a library appearance inside a part affects the part alone, survives undo
 * and redo, and is saved with the document. The first tour leaves the file that the second opens,
 * so they must run in that order.
 */
#include "host/styles/SampleStyles.h"
#include "host/tours/Tour.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"
#include "platform/database/DMeTransactionManager.h"

namespace
{

constexpr wchar_t kDocumentName[] = L"Table.kqd";
constexpr float kPolished = 0.75f;

DMeRef<FWxVeltrinStyleBase> FindOak(const SampleDocument& document, KQxStyleTypes::EKQxStyleFilter filter)
{
    // The filter decides whether the library's Oak or the document's is found, as both have the
    // same name. The collection is used untested and must exist.
    return document.Get<SampleStyles>()
        .GetStylesCollection(KQxStylesManager::c_RenderingCollection)
        ->GetStyleByName(L"Oak", filter)
        .As<FWxVeltrinStyleBase>();
}

bool IsPolished(const DMeRef<FWxVeltrinStyleBase>& style)
{
    float glossiness = 0.0f;
    // Exact comparison works because 0.75 has an exact binary form.
    return style.HasTarget() && style->GetGenericGlossiness(glossiness) && glossiness == kPolished;
}

} // namespace

void AssetStylesTour(Tour& tour)
{
    const auto part = SampleDocument::Create();
    const auto libraryOak = FindOak(*part, KQxStyleTypes::kLibraryOnly);
    const auto oak = part->Get<SampleStyles>().Manager().CopyStyle(libraryOak).As<FWxVeltrinStyleBase>();
    tour.Check(oak.HasTarget() && oak->IsLibraryDefinition(), L"Copied the appearance Oak into a part");

    DMeTransactionManager& history = DMeTransactionManager::Get();
    history.Begin();
    // The edit, from taking the instance to finishing, lies within one transaction, so a single
    // Undo takes back both the copied asset and its gloss.
    oak->GetEditVeltrinAssetInstance(true);
    oak->SetGenericGlossiness(kPolished);
    oak->OnEditFinished();
    history.Commit();
    tour.Check(IsPolished(oak) && !IsPolished(libraryOak), L"Polished it, which made the part a copy of the asset");

    tour.Check(history.Undo() && oak->IsLibraryDefinition(), L"Undo gave the style the library's asset back");
    // The history calls happen inside the checks, and this Redo must stay: the document is saved
    // next, and the second tour expects Oak to be polished.
    tour.Check(history.Redo() && IsPolished(oak), L"Redo gave it the copy again");
    tour.Save(*part, kDocumentName);
}

void AssetStylesReopenedTour(Tour& tour)
{
    const auto part = tour.Open(kDocumentName);
    tour.Check(IsPolished(FindOak(*part, KQxStyleTypes::kDocumentOnly)),
               L"The polished Oak came out of the part's blob");
    tour.Check(!IsPolished(FindOak(*part, KQxStyleTypes::kLibraryOnly)), L"The library's Oak is as it was");
}
