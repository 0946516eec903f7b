/*
 * Edits the properties of a saved, closed document through its file alone, then reads them back in
 * a second run over the same file. PropertiesTour has to come first: it saves the document, sets a
 * title, a cost, a date, an icon and custom properties, and flushes them. PropertiesReopenedTour
 * looks the manager up by path and compares them with what was set. The two share the file name
 * and the name of the custom property that keeps the old revision.
 */
#include "host/tours/Tour.h"
#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/properties/KQxPropertyMgrUtil.h"

namespace
{

constexpr const wchar_t* kFileName = L"Properties.kqd";
constexpr const wchar_t* kRevisionBefore = L"Revision before";
// CY counts ten-thousandths, so 199900 is 19.99, the amount that PropertiesTour sets as text.
constexpr CY kCost{199900};

ICONINFO Chequerboard()
{
    return {{{0, 2, 2, 2, 1, 1}, {0x80, 0, 0x40, 0}}, Bitmap{{0, 2, 2, 2, 1, 8}, {0x00, 0xFF, 0xFF, 0x00}}};
}

KQxProperty& Tracked(const KQxPropertyManager& manager, PROPID id)
{
    return *manager.Property(KQP::kDesignTracking, id);
}

} // namespace

void PropertiesTour(Tour& tour)
{
    {
        // The inner scope releases the document before its file is opened again below for writing.
        const auto document = SampleDocument::Create();
        Tracked(*document->Rep().GetKQxPropertyManager(), KQP::kPartNumber).Value(L"B-200");
        tour.Save(*document, kFileName);
    }

    KQxPropertyFilenameSupport file(tour.Path(kFileName), true);
    const KQxPropertyManager* manager = file.Manager();
    tour.Check(manager && file.Ok(), L"Opened the properties of the closed document for writing");
    // Read ahead of the edits, since saving them is expected to change it; the reopened tour
    // compares the two.
    const GUID revision = Tracked(*manager, KQP::kPartRevisionId).RawDataClsid();

    manager->Property(KQP::kSummary, KQP::kTitle)->Value(L"Wall bracket");
    Tracked(*manager, KQP::kCost).Value(L"$19.99");
    Tracked(*manager, KQP::kCreationTime)
        .RawDataFileTime(*SystemTimeToFileTime({.wYear = 2024, .wMonth = 2, .wDay = 29}));
    Tracked(*manager, KQP::kPartIcon).StoreIcon(ScopedIcon(CreateIconIndirect(Chequerboard())).get());

    KQxPropertySet* custom = manager->PropertySet(KQP::kUserDefined);
    custom->CreateCustomProperty(kRevisionBefore, ScopedVariant::FromGuid(revision));
    // The formula stays beneath the override: later the value reads "B-200: Wall bracket" and the
    // original "Wall bracket".
    custom->CreateCustomProperty(PT_String, L"Label", L"=<Title>")
        ->SetValue(L"=<Part Number>: <Title>", KQxProperty::kOverride);
    // Puts Label ahead of Revision before, which lets the reopened tour fetch it by index 0.
    custom->SortByName(0);
    tour.Check(file.Flush(), L"Saved a title, a cost, a date, an icon and a formula with an override");
}

void PropertiesReopenedTour(Tour& tour)
{
    const SmartPtr<KQxPropMgrWrapper> file = KQxPropertyMgrUtil::GetManager(tour.Path(kFileName), false);
    tour.Check(file != nullptr, L"Looked the document's properties up by its path");
    const KQxPropertyManager& manager = *file->PropertyManager();

    const auto show = [&](const KQxProperty& property, std::wstring_view expected) {
        tour.Check(property.Value() == expected, property.Name() + L" is \"" + property.Value() + L"\"");
    };
    show(*manager.Property(KQP::kSummary, KQP::kTitle), L"Wall bracket");
    show(Tracked(manager, KQP::kCost), L"$19.99");
    show(Tracked(manager, KQP::kCreationTime), L"2/29/2024");
    // Compares the integers, so rounding in the displayed text cannot hide a difference.
    tour.Check(Tracked(manager, KQP::kCost).RawDataCurrency().int64 == kCost.int64, L"The cost is exact");
    tour.Check(GetIconInfo(ScopedIcon(Tracked(manager, KQP::kPartIcon).CreateIcon()).get()) == Chequerboard(),
               L"The icon is the same");

    KQxPropertySet& custom = *manager.PropertySet(KQP::kUserDefined);
    const KQxProperty& label = *custom.PropertyByIndex(0);
    show(label, L"B-200: Wall bracket");
    std::wstring original;
    label.GetValue(original, KQxProperty::kOriginal);
    tour.Check(original == L"Wall bracket", L"Without its override it is \"" + original + L"\"");
    tour.Check(custom.Property(kRevisionBefore)->RawDataClsid() !=
                   Tracked(manager, KQP::kPartRevisionId).RawDataClsid(),
               L"The revision has changed");
}
