/*
 * Takes a selection set manager through the life of a command and checks, step by step, the names
 * in the set to be drawn. While the set added as "Input" is in place it is drawn instead of the
 * pre-selection; a highlight set is drawn along with it, and removing them brings the
 * pre-selection back. A failed check throws, so later steps run only on the expected state.
 */
#include "host/model/SampleAssembly.h"
#include "host/selection/SampleSelectionRules.h"
#include "host/tours/Tour.h"
#include "kq/selection/FWxSelectionSetMgr.h"
#include "platform/util/HNxTextCommand.h"

void SelectionTour(Tour& tour)
{
    const auto part = SampleDocument::Create();
    const auto assembly = SampleDocument::Create(UFRxDocumentType::kAssembly);
    const KQxPath occurrence(&assembly->Database(), {assembly->Get<SampleAssembly>().Place(*part)},
                             {&part->Database()});
    const auto pickNew = [&](const wchar_t* name, SampleShape shape, const SmartPtr<FWxSelection>& body = nullptr) {
        auto* object = new (part->ModelSegment()) SampleObject(name);
        // Only Head passes a body, so it alone is linked to the Bolt object.
        if (body)
            object->SetLink(static_cast<SampleObject*>(body->GetPatient()));
        return SampleSelection::Pick(*object, shape, &occurrence);
    };
    const auto bolt = pickNew(L"Bolt", SampleShape::kBody);
    const auto head = pickNew(L"Head", SampleShape::kFace, bolt);
    const auto top = pickNew(L"Top", SampleShape::kFace);
    const auto side = pickNew(L"Side", SampleShape::kFace);
    const auto rim = pickNew(L"Rim", SampleShape::kEdge);
    tour.Check(bolt && head && top && side && rim, L"Generated five selections in an occurrence of a part");

    // The input set gets the addresses of this filter and the sorter, so both are declared before
    // the manager and the set and outlive them.
    FWxSelectionFilter wholeBolt;
    wholeBolt.Add(new SampleWholeBodyFilterItem(bolt));
    SampleNameSorter sorter;
    FWxSelectionSetMgr manager;
    const auto checkDrawn = [&](const std::wstring& step, const std::wstring& expected) {
        const std::wstring drawn = SelectedNames(*manager.GetDrawSelectionSet());
        tour.Check(drawn == expected, step + L"; drawn: " + drawn);
    };

    manager.GetPreSelectionSet()->Add(top);
    manager.GetPreSelectionSet()->Add(rim);
    checkDrawn(L"Pre-selected a face and an edge", L"Top, Rim");

    FWxSelectionFilter faces;
    faces.Add(new SampleShapeFilterItem({SampleShape::kFace}));
    const auto input = MakeSmartPtr<FWxSelectionSet>();
    // The filter lets faces through, so Top is taken over and Rim, an edge, stays behind.
    input->Populate(manager.GetPreSelectionSet(), &faces);
    input->SetSelectionFilter(&wholeBolt);
    input->SetSelectionSorter(&sorter);
    input->SetMaxSize(2);
    manager.Add(L"Input", input);
    checkDrawn(L"A command took over the pre-selected faces", L"Top");

    input->Add(head);
    checkDrawn(L"A pick on the head selected the whole bolt", L"Top, Bolt");
    // By name the three are Bolt, Side, Top; with a maximum of two, Top goes although it was there
    // first.
    input->Add(side);
    checkDrawn(L"A third pick pushed out the last by name", L"Bolt, Side");

    const auto window = MakeSmartPtr<FWxSelectionSet>();
    window->SetSelections(FWxSelectionList{side, top});
    // Side is in the set and leaves it; Top is not and enters, which gives Bolt, Top.
    input->ExecuteCtrlWndSelect(window);
    checkDrawn(L"A window toggled two faces", L"Bolt, Top");

    // Head stays Head here, as the filter that turns it into Bolt belongs to the input set.
    manager.GetHighlightSet(L"Hover", true)->Add(head);
    checkDrawn(L"Highlighted the head", L"Bolt, Top, Head");

    manager.RemoveAllHighlightSets();
    manager.RemoveAll();
    checkDrawn(L"The command ended", L"Top, Rim");

    const std::wstring mark = HNxTextCommand::Run(L"SelSetHWM").value_or(L"SelSetHWM is unknown");
    // An unknown command yields a text without this ending, so it fails the check too.
    tour.Check(mark.ends_with(L"= 3"), mark);
}
