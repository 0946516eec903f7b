/*
 * Attaches attribute sets to a body and its face, saves them, then checks after reopening that
 * they can be found, queried and synchronized to another representation. XmlOf turns an object's
 * attributes into text, both for display and as a simple way to compare two objects. The queries
 * rely on the exact names and values set in the first tour.
 */
#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleModel.h"
#include "host/tours/Tour.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/ATxAttributeSynchronizer.h"
#include "kq/attributes/ATxRegExpComparator.h"

namespace
{

constexpr const wchar_t* kFileName = L"Attributes.kqd";

std::wstring XmlOf(const KQxPathedObject& object)
{
    std::wstring text;
    SampleAttributes::ManagerOf(object).ProxyAsXMLText(SampleAttributes::FindProxy(object), text);
    return text;
}

void Query(Tour& tour, ATxAttribMgr& manager, const KQxPathedObject& face)
{
    ATxMatches numbers;
    manager.QueryAttributes(L"", {.matchName = true, .valid = true, .name = L"^(Quantity|Roughness)$"}, numbers);
    // Quantity sits on the body and Roughness on the face, so two matches show that one manager
    // covers both objects. The anchors keep longer names out.
    tour.Check(numbers.size() == 2, L"A regular expression finds the two numbers");

    const ATxValue anyText(L"");
    ATxRegExpComparator comparator(&manager);
    // The pattern is in lower case while the stored supplier begins with a capital, so the
    // expected match depends on a comparison that ignores case. The value and the comparator are
    // passed by address and must outlive the query.
    comparator.Init(L"acme*");
    ATxMatches sets;
    manager.QueryAttributeSets(
        L"Purch*",
        {.value = &anyText, .comparator = &comparator, .matchValue = true, .filterSets = true, .valid = true}, sets);
    tour.Check(sets.size() == 1, L"A prefix finds the set with the supplier");

    ATxMatches proxies;
    KQxPathedObjects objects;
    // The stored roughness of 1.6 is below 2, so its proxy matches. A proxy is not yet an object,
    // so the matches are then traced to the face.
    manager.QueryProxiesByXPath(L"Inspection/Roughness[. < 2]", false, proxies);
    manager.GetObjectsOfMatches(proxies, objects);
    tour.Check(objects == KQxPathedObjects{face}, L"XPath leads to the smooth face");
}

} // namespace

void AttributesTour(Tour& tour)
{
    const auto document = SampleDocument::Create();
    SampleModel model(document->Database());
    const KQxPathedObject body = model.AddBody(L"Bracket");
    const KQxPathedObject face = model.AddFace(0, L"Seat");

    ATxAttributeSet& purchasing = SampleAttributes::AddSet(body, L"Purchasing");
    // The ampersand is reserved in XML and makes the text printed below exercise escaping.
    purchasing.AddAttribute(L"Supplier")->GetData().SetString(L"Acme & Daughters");
    purchasing.AddAttribute(L"Quantity")->GetData().SetInteger(12);

    constexpr uint8_t kStamp[] = {0xCA, 0xFE, 0x01};
    ATxAttributeSet& inspection = SampleAttributes::AddSet(face, L"Inspection");
    inspection.AddAttribute(L"Roughness")->GetData().SetDouble(1.6);
    inspection.AddAttribute(L"Stamp")->GetData().SetBytes(kStamp, sizeof kStamp);
    // The last argument makes the set transient: it exists for the XML printed below, but must be
    // missing after reopening.
    SampleAttributes::AddSet(face, L"Highlight", true).AddAttribute(L"Colour")->GetData().SetString(L"Red");

    tour.Say(XmlOf(body));
    tour.Say(XmlOf(face));
    tour.Save(*document, kFileName);
}

void AttributesReopenedTour(Tour& tour)
{
    const auto document = tour.Open(kFileName);
    // The face is found by position, as the path from the first tour does not outlast its
    // document.
    const KQxPathedObject face = SampleModel(document->Database()).Face(0, 0);
    const ATxProxy* proxy = SampleAttributes::FindProxy(face);
    tour.Check(proxy && proxy->FindAttributeSet(L"Inspection"), L"The face has its attributes again");
    tour.Check(!proxy->FindAttributeSet(L"Highlight"), L"Its transient set is gone");
    Query(tour, SampleAttributes::ManagerOf(face), face);

    UFRxRep& member = document->Get<SampleAttributes>().AddMember();
    // The new member has a database of its own, so its face is looked up there. The
    // synchronization must come first, or there would be nothing to compare.
    ATxAttributeSynchronizer(ATxAttributeSynchronizer::FindSourceRep(&member)).SyncToTargetRep(&member, true);
    tour.Check(XmlOf(SampleModel(*member.Database()).Face(0, 0)) == XmlOf(face),
               L"A new level of detail has taken the attributes over");
}
