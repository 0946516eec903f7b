/*
 * Tests single selections in a sample host: how they are generated from a pathed object, resolved
 * to a target, dumped and allocated. Generators are registered in a static table by document kind
 * and object type, and Generated reports which of them answered by the letter it made. Other tests
 * hook process settings to catch alerts, or run the text command that reads the high-water mark.
 * That mark is shared by the tests of the process, so it is cleared before it is measured.
 */
#include "host/model/SampleObject.h"
#include "host/selection/SampleSelection.h"
#include "kq/currency/KQxIDedObject.h"
#include "kq/selection/KQxExpressSelectionSupport.h"
#include "kq/selection/KQxSelectionGenerator.h"
#include "kq/selection/SelectionHeap.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxTextCommand.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/selection/Letters.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>

namespace
{

using SelectionTest = HostTest;

// Has the signature a generator needs and ignores the object, so the letter alone tells which
// table entry was used.
template <char Text>
HNxSelection* MakeLetter(KQxPathedObject)
{
    return new Letter(Text);
}

constexpr auto kSketchType = static_cast<KQx::ObjectTypeEnum>(-7);
constexpr auto kOccurrenceType = static_cast<KQx::ObjectTypeEnum>(0x05000200);

// As a host registers them: before the library is loaded.
const KQxSelectionGenerator kGenerators[] = {
    {IFxDocument::kPart, kSketchType, MakeLetter<'p'>},         {IFxDocument::kPart, kSketchType, MakeLetter<'x'>},
    {IFxDocument::kDrawing, kSketchType, MakeLetter<'d'>},      {IFxDocument::kPart, kOccurrenceType, MakeLetter<'o'>},
    {IFxDocument::kAssembly, kOccurrenceType, MakeLetter<'a'>},
};

/// The letter that is generated for a new object of the database; "-" for none.
char Generated(DMeDatabase& database, KQx::ObjectTypeEnum type, const KQxPath& path = {})
{
    auto* object = new (database.PrimarySegment()) SampleObject(L"Object");
    const auto selection = HNxSelection::Generate(KQxPathedObject(path, new KQxIDedObject(object, type)));
    // The cast relies on each generator used here making a Letter.
    return selection ? static_cast<const Letter&>(*selection).text : '-';
}

TEST_F(SelectionTest, TheFirstGeneratorForTheKindOfDocumentAndTheTypeIsUsed)
{
    const auto part = SampleDocument::Create();
    DMeDatabase withoutDocument;
    EXPECT_EQ(Generated(part->Database(), kSketchType), 'p');
    // The temporary document lives until the end of the full expression, so its database is valid
    // throughout the call.
    EXPECT_EQ(Generated(SampleDocument::Create(UFRxDocumentType::kDrawing)->Database(), kSketchType), 'd');
    // There is no entry for an assembly with this type, and the entries for other kinds of
    // document are not used instead.
    EXPECT_EQ(Generated(SampleDocument::Create(UFRxDocumentType::kAssembly)->Database(), kSketchType), '-');
    EXPECT_EQ(Generated(withoutDocument, kSketchType), '-');
    EXPECT_FALSE(HNxSelection::Generate({}));

    const KQxPath path(&withoutDocument, {1}, {&part->Database()});
    EXPECT_EQ(Generated(part->Database(), kOccurrenceType), 'o');
    EXPECT_EQ(Generated(part->Database(), kSketchType, path), 'p');
    // Without a document the sketch type found nothing, but an occurrence seen through a path is
    // given the assembly generator.
    EXPECT_EQ(Generated(withoutDocument, kOccurrenceType, path), 'a');
}

TEST_F(SelectionTest, ATargetLoadsASegmentOnlyUnderExpressSupport)
{
    struct Express : Letter
    {
        explicit Express(DMeDatabase& database) : Letter('e'), database(database) {}
        KQxPathedObject OnTarget() const override
        {
            // Finding the segment does not load it. LoadSegment may refuse, and then the target is
            // null.
            DMeSegment& segment = *database.FindSegment(L"Details");
            return database.LoadSegment(segment) ? KQxPathedObject(new KQxIDedObject(segment.GetRoot()))
                                                 : KQxPathedObject();
        }
        DMeDatabase& database;
    };
    auto document = SampleDocument::Create();
    DMeSegment* details = document->Database().CreateSegment(L"Details", nullptr, DMeDatabase::Loading::kOnDemand);
    details->SetRoot(new (details) SampleObject(L"Thread"));
    // After reopening, the on-demand segment is no longer in memory, so the target has to load it.
    Reopen(document);
    std::wstring alerts;
    const ScopedValue hook(HNx::Settings().bugAlert, [&](std::wstring_view text) { alerts += text; });

    const Express selection(document->Database());
    {
        const KQxExpressSelectionSupport outer;
        // This temporary ends at once and takes the support with it although outer is still alive,
        // so the load is refused below. Support is not counted by nesting.
        KQxExpressSelectionSupport{};
        EXPECT_TRUE(selection.Target().IsNull());
    }
    const KQxExpressSelectionSupport support;
    EXPECT_TRUE(selection.Target().IsNotNull());
    // Target ran twice, but the alert appears once.
    EXPECT_EQ(alerts, L"Converting a selection to a target should not load any segments!");
}

TEST_F(SelectionTest, TheBaseHasNoTargetAndAppendsEvenANullPath)
{
    Letter letter('a');
    std::vector<const HNxHierPath*> paths;
    letter.GetAllHierPaths(paths, typeid(HNxHierPath), false);
    // One null entry is appended, so callers must expect null among the paths.
    EXPECT_THAT(paths, testing::ElementsAre(nullptr));
    EXPECT_TRUE(letter.Target().IsNull());
    EXPECT_TRUE(letter.IsKindOf(-1) && !letter.IsKindOf(0));
}

TEST_F(SelectionTest, TheDumpShowsTheClassTheFlagsAndThePatient)
{
    Letter original('a');
    original.Invalidate();
    original.IsModifier(true);
    // The copy takes over the cleared validity and the modifier flag, as the attributes below
    // show.
    const Letter copy(original);
    DMeDumpNames names;
    copy.Dump_Name(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], L"Letter");
    // 0x and sixteen digits make 18 characters. Base 0 lets stoull read the prefix, and the
    // address is that of the copy, not the original.
    EXPECT_EQ(names[1].size(), 18u);
    EXPECT_EQ(std::stoull(names[1], nullptr, 0), reinterpret_cast<uintptr_t>(&copy));

    DMeDumpAttrs attributes;
    copy.Dump_Attributes(attributes);
    std::wstring text;
    for (const auto& attribute : attributes.Attributes())
        text += attribute.label + L"=" + attribute.value + L";";
    EXPECT_EQ(text, L"CanDelete=false;CanRename=false;CanActivateViaBrowser=true;IsSelected=false;"
                    L"DisplayAsBoundingBox=false;IsModifier=true;IsValid=false;TypeName=Letter;HashKey=2;"
                    L"ClosestPoint=0, 0, 0;");

    const auto document = SampleDocument::Create();
    const auto body = SampleSelection::Pick(*new (document->ModelSegment()) SampleObject(L"Body"), SampleShape::kBody);
    DMeDumpChildren groups, patients;
    copy.Dump_Children(DMeChildrenType::kDefault, groups);
    body->Dump_Children(DMeChildrenType::kOther, groups);
    body->Dump_Children(DMeChildrenType::kDefault, groups);
    // A letter gives no group, nor does the body for the other kind of children, so the one group
    // is the body's patient. The assertion stops the test before the index below could go out of
    // range.
    ASSERT_EQ(groups.Nodes().size(), 1u);
    groups.Nodes()[0]->Dump_Name(names);
    groups.Nodes()[0]->Dump_Children(DMeChildrenType::kDefault, patients);
    EXPECT_EQ(names.back(), L"[Patient]");
    EXPECT_THAT(patients.Nodes(), testing::ElementsAre(body->GetPatient()));
}

TEST_F(SelectionTest, SelectionsAndSetsLiveOnTheSelectionHeap)
{
    const size_t before = SelectionHeap().BlockCount();
    {
        const Set set = new FWxSelectionSet;
        const Selection selection = New('a');
        // Counted before Add, so the two blocks are the set and the selection themselves.
        EXPECT_EQ(SelectionHeap().BlockCount(), before + 2);
        set->Add(selection);
    }
    EXPECT_EQ(SelectionHeap().BlockCount(), before);
    // A size that cannot be met must throw and not return null.
    EXPECT_THROW(FWxSelection::operator delete(FWxSelection::operator new(PTRDIFF_MAX)), std::bad_alloc);
}

TEST_F(SelectionTest, TheHighWaterMarkIsTheSizeBeforePruning)
{
    const std::wstring mark = L"Selection set high-water mark = ";
    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM /clear"), mark + L"0");
    // Filling a set this way does not raise the mark, although it holds six.
    const Set set = SetOf("abcdef");
    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM"), mark + L"0");

    set->SetMaxSize(5);
    // The seventh selection is counted before the limit of 5 drops the last two, so the mark is 7.
    set->Add(New('g'));
    // A malformed command only prints the usage. It must not clear, as the 7 read next shows.
    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM now /clear"), L"Usage: SelSetHWM [/clear]\r\n");
    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM"), mark + L"7");

    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM /clear"), mark + L"0");
    // The set itself holds five at this point; the 2 matches the a and b that are taken out.
    set->Subtract(SetOf("ab"));
    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM"), mark + L"2") << "Temporary sets count too.";
}

} // namespace
