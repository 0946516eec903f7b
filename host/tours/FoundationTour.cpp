#include "host/SampleObject.h"
#include "host/tours/Tour.h"
#include "kq/currency/KQxRevisionGuids.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/util/HNxResult.h"

namespace
{

constexpr const wchar_t* kFileName = L"Foundation.kqd";
constexpr uint32_t kGeometryKey = 1;
constexpr HNxGUID kGeometryRevision("6E0D3B1A-52C4-4F7E-A1B9-0C8D7E6F5A41");

const KQxRevisionGuids& RevisionsOf(const SampleObject& body)
{
    return dynamic_cast<const KQxRevisionGuids&>(*body.Children().at(0));
}

} // namespace

void FoundationTour(Tour& tour)
{
    const auto document = SampleDocument::Create();
    DMeSegment* model = document->ModelSegment();

    auto* body = new (model) SampleObject(L"Bracket");
    model->SetRoot(body);
    body->AddChild(new (model) KQxRevisionGuids)->SetGuid(kGeometryKey, kGeometryRevision);
    body->SetLink(new (document->PrimarySegment()) SampleObject(L"Settings"));
    tour.Say(L"Made a body with revision " + kGeometryRevision.ToString());
    tour.Save(*document, kFileName);
}

void FoundationReopenedTour(Tour& tour)
{
    const auto document = tour.Open(kFileName);
    const SampleObject& body = *document->ModelSegment()->GetRoot().As<SampleObject>();
    tour.Check(RevisionsOf(body).GetGuid(kGeometryKey) == kGeometryRevision, body.Name() + L" has the same revision");

    const auto copy = SampleDocument::Create();
    DMeCloneCommander commander;
    commander.Add(&body);
    commander.MapSegment(document->ModelSegment(), copy->ModelSegment());
    commander.MapSegment(document->PrimarySegment(), copy->PrimarySegment());
    tour.Check(commander.CloneObjects().IsSuccess(), L"Cloned it into another document");

    const SampleObject& clone = *commander.CloneOf(&body);
    tour.Check(RevisionsOf(clone).IsEqual(RevisionsOf(body), KQxRevisionGuids::kAllKeys),
               L"The clone's values are equal");
}
