/*
 * Exercises storage and cloning with a body whose data spans two segments. The body and its
 * revisions lie in the model segment; the linked settings object and its label lie in the primary
 * one. The second tour reads them back, then clones the body into a new document and compares the
 * parts.
 */
#include "host/model/SampleObject.h"
#include "host/tours/Tour.h"
#include "kq/currency/KQxLocaleStringDB.h"
#include "kq/currency/KQxRevisionGuids.h"
#include "kq/currency/KQxStyleLanguage.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/util/HNxResult.h"

namespace
{

constexpr const wchar_t* kFileName = L"Foundation.kqd";
constexpr LANGID kGerman = 0x0407;
constexpr uint32_t kGeometryKey = 1;
constexpr HNxGUID kGeometryRevision("6E0D3B1A-52C4-4F7E-A1B9-0C8D7E6F5A41");

const KQxRevisionGuids& RevisionsOf(const SampleObject& body)
{
    // Relies on the revisions being the first child added; a child of another class makes the cast
    // throw.
    return dynamic_cast<const KQxRevisionGuids&>(*body.Children().at(0));
}

const KQxLocaleStringDB& LabelOf(const SampleObject& body)
{
    // The label hangs on the linked object, not on the body, so reaching it also tests the link
    // between the segments.
    return dynamic_cast<const KQxLocaleStringDB&>(*body.Link()->Children().at(0));
}

} // namespace

void FoundationTour(Tour& tour)
{
    const auto document = SampleDocument::Create();
    DMeSegment* model = document->ModelSegment();

    auto* body = new (model) SampleObject(L"Bracket");
    model->SetRoot(body);
    // AddChild returns the child it was given, which allows the revision to be set in the same
    // statement.
    body->AddChild(new (model) KQxRevisionGuids)->SetGuid(kGeometryKey, kGeometryRevision);
    body->SetLink(new (document->PrimarySegment()) SampleObject(L"Settings"));
    tour.Say(L"Made a body with revision " + kGeometryRevision.ToString());

    auto* label = body->Link()->AddChild(new (document->PrimarySegment()) KQxLocaleStringDB);
    label->SetString(L"Wall bracket", KQxStyleLanguage::GetCurrentLCID());
    label->SetString(L"Wandhalter", kGerman);
    tour.Say(L"Labelled it \"" + label->GetString() + L"\", in two languages and in another segment");
    tour.Save(*document, kFileName);
}

void FoundationReopenedTour(Tour& tour)
{
    // Cloning a locale string consults the current language, which is unknown until it is fetched.
    KQxStyleLanguage::GetCurrentLCID();

    const auto document = tour.Open(kFileName);
    const SampleObject& body = *document->ModelSegment()->GetRoot().As<SampleObject>();
    tour.Check(RevisionsOf(body).GetGuid(kGeometryKey) == kGeometryRevision, body.Name() + L" has the same revision");
    std::wstring german;
    // Asks for German explicitly, so the check does not depend on the language the program runs
    // in.
    LabelOf(body).FindBestMatch(kGerman, german);
    tour.Check(german == L"Wandhalter", L"Its German label is \"" + german + L"\"");

    const auto copy = SampleDocument::Create();
    DMeCloneCommander commander;
    // Only the body is named; its child and its linked settings have to follow by themselves. Both
    // segments are mapped before cloning, because the label would otherwise have no given
    // destination.
    commander.Add(&body);
    commander.MapSegment(document->ModelSegment(), copy->ModelSegment());
    commander.MapSegment(document->PrimarySegment(), copy->PrimarySegment());
    tour.Check(commander.CloneObjects().IsSuccess(), L"Cloned it into another document");

    const SampleObject& clone = *commander.CloneOf(&body);
    tour.Check(RevisionsOf(clone).IsEqual(RevisionsOf(body), KQxRevisionGuids::kAllKeys),
               L"The clone's revisions are equal");
    // Equality alone would also hold if the clone still pointed at the original label, so the
    // segment is checked too.
    tour.Check(DMe::SegmentOf(&LabelOf(clone)) == copy->PrimarySegment() && LabelOf(body) == LabelOf(clone),
               L"The clone has an equal label of its own");
}
