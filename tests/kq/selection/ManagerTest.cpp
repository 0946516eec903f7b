/*
 * Checks which selections reach the Draw set of a selection-set manager that runs in a sample
 * host. The pre set feeds the Draw set until a named set exists, then the named sets do, with
 * highlight sets on top. Tests change the feeding sets and read the Draw set back as text, where
 * the order and case of the letters show whose object is drawn. The last test takes the same route
 * with picks in an assembly, a filter, a sorter and a size limit.
 */
#include "host/model/SampleAssembly.h"
#include "host/selection/SampleColorScheme.h"
#include "host/selection/SampleSelectionRules.h"
#include "kq/selection/FWxSelectionSetMgr.h"
#include "platform/util/HNxTextCommand.h"
#include "tests/kq/selection/Letters.h"
#include "tests/support/HostTest.h"

namespace
{

using Sets = FWxSelectionSetMgr::Sets;

class ManagerTest : public HostTest
{
protected:
    std::string Drawn() const { return Text(m_manager.GetDrawSelectionSet()); }

    Sets SelectionSets() const
    {
        Sets sets;
        m_manager.GetSelectionSets(sets);
        return sets;
    }

    Listener m_listener;
    FWxSelectionSetMgr m_manager;
    // Initialised from m_manager, so both handles must stay declared after it.
    const Set m_pre = m_manager.GetPreSelectionSet();
    const Set m_modifier = m_manager.GetModifierSelectionSet();
};

TEST_F(ManagerTest, ColoursComeFromTheSchemeWhereItHasThem)
{
    constexpr PLxColor kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
    constexpr PLxColor kAmber{1, 0.75f, 0.2f, 0.5f};
    const auto colors = [] {
        // A new manager for each call sees the scheme as it stands then; m_manager was built
        // before the test chose colours.
        const FWxSelectionSetMgr manager;
        return std::vector{manager.GetDrawSelectionSet()->GetColor(), manager.GetPreviewSelectionSet()->GetColor(),
                           manager.GetModifierSelectionSet()->GetColor()};
    };
    m_host.Get<SampleColorScheme>().Choose({kRed, kGreen, kBlue});
    EXPECT_EQ(colors(), (std::vector{kRed, kGreen, kBlue}));
    m_host.Get<SampleColorScheme>().Choose({kRed, {}, {}});
    EXPECT_EQ(colors(), (std::vector{kRed, kBlack, kAmber}));
    DMe::StaticInterfaceSet()->Remove<IFxColorScheme>();
    EXPECT_EQ(colors(), (std::vector{kBlack, kBlack, kAmber}));
    EXPECT_TRUE(m_modifier->GetAlwaysVisible());
}

TEST_F(ManagerTest, NamedSetsFeedTheDrawSetInPlaceOfThePreSet)
{
    m_pre->Union(SetOf("ab"));
    m_pre->AddObserver(&m_listener);
    EXPECT_EQ(SelectionSets(), (Sets{m_modifier, m_pre}));

    // From here d reaches the pre set's own observers but not the Draw set. The result is bc
    // although the named set holds cb: b was drawn already and keeps its place.
    const Set named = m_manager.Add(L"Input", SetOf("cb"));
    m_pre->Add(New('d'));
    EXPECT_EQ(Drawn(), "bc");
    EXPECT_EQ(m_listener.Take(), "+[ab] -[a] -[b] +[ab] +d");

    m_manager.Remove(L"Input", named);
    named->Add(New('x'));
    m_pre->Add(New('e'));
    EXPECT_EQ(Drawn(), "bade");
    EXPECT_EQ(Text(named), "cbx");
}

TEST_F(ManagerTest, SetsAreKeptInOrdinalOrderAndMayShareAName)
{
    // Ordinal order goes by UTF-16 code units: U+1F529 starts with the surrogate D83D, so it sorts
    // before FF21 although its code point is higher.
    const Set high = m_manager.Add(L"\uFF21", SetOf("h"));
    const Set astral = m_manager.Get(L"\U0001F529", true);
    const Set first = m_manager.Add(L"a", SetOf("a"));
    const Set second = m_manager.Add(L"a", SetOf("b"));
    const Set third = m_manager.Add(L"a", SetOf("ch"));
    EXPECT_EQ(SelectionSets(), (Sets{m_modifier, first, second, third, astral, high}));
    EXPECT_EQ(m_manager.Get(L"a", true), first);
    EXPECT_FALSE(m_manager.Get(L"A", false));

    // Name and set must both match: high is not listed under this name, so the first call does
    // nothing.
    m_manager.Remove(L"a", high);
    m_manager.Remove(L"a", second);
    EXPECT_EQ(Drawn(), "hac");
    // Null removes each set of that name, here first and third. As third holds an h too, h leaves
    // the Draw set although high still has one.
    m_manager.Remove(L"a", nullptr);
    EXPECT_EQ(SelectionSets(), (Sets{m_modifier, astral, high}));
    EXPECT_EQ(Drawn(), "") << "The Draw set keeps no counts.";

    m_manager.GetPreviewSelectionSet()->Add(New('p'));
    m_manager.RemoveAll();
    EXPECT_TRUE(m_manager.GetPreviewSelectionSet()->IsEmpty());
    EXPECT_EQ(Text(high), "h");
}

TEST_F(ManagerTest, RemovingAHighlightSetKeepsDrawnWhatIsStillSelected)
{
    m_pre->Add(New('a'));
    m_modifier->Add(New('m'));
    const Set highlight = m_manager.GetHighlightSet(L"Hover", true);
    EXPECT_FALSE(highlight->IsColorOverrideEnabled());
    // The a drawn afterwards is the pre set's object, while b and M are the highlight's. The
    // modifier set's m was not drawn before, or its equal M would have been skipped.
    highlight->Union(SetOf("AbM"));
    EXPECT_EQ(Drawn(), "abM");

    // Removal also empties the highlight set, unlike Remove for a named set. The m and a that
    // other sets still hold are drawn again as those sets' own objects.
    m_manager.RemoveHighlightSet(L"Hover", nullptr);
    highlight->Add(New('c'));
    EXPECT_EQ(Drawn(), "ma");
    EXPECT_EQ(Text(highlight), "c");
    EXPECT_FALSE(m_manager.GetHighlightSet(L"Hover", false));
}

TEST_F(ManagerTest, HighlightSetsAreEmptiedOnlyAfterOneWasAskedFor)
{
    const Set highlight = m_manager.GetHighlightSet(L"Hover", true);
    // This uses up the request made by GetHighlightSet, so the next call leaves a alone.
    m_manager.RemoveAllHighlightSets();
    highlight->Add(New('a'));
    m_manager.RemoveAllHighlightSets();
    EXPECT_EQ(Drawn(), "a");

    // Asking is enough to arm the next call, even if no set is found or created.
    m_manager.GetHighlightSet(L"Other", false);
    m_manager.RemoveAllHighlightSets();
    EXPECT_EQ(Drawn(), "");
    Sets sets;
    m_manager.GetHighlightSets(sets);
    EXPECT_EQ(sets, Sets{highlight});
}

TEST_F(ManagerTest, SetsOutliveTheirManager)
{
    auto manager = std::make_unique<FWxSelectionSetMgr>();
    const Sets sets{manager->GetPreSelectionSet(), manager->GetHighlightSet(L"Hover", true), manager->Get(L"In", true)};
    // The handles keep the sets alive. If the manager stayed attached to them, the additions below
    // would call into a destroyed object.
    manager.reset();
    for (const Set& set : sets)
    {
        set->Add(New('a'));
        EXPECT_EQ(Text(set), "a");
    }
}

TEST_F(ManagerTest, TheDumpHasAGroupForEachSetWithContentButNoneForHighlights)
{
    m_pre->Add(New('p'));
    m_manager.Add(L"Input", SetOf("ab"));
    m_manager.Get(L"Empty", true);
    m_manager.GetHighlightSet(L"Hover", true)->Add(New('h'));

    DMeDumpChildren groups;
    m_manager.Dump_Children(groups);
    DMeDumpNames labels;
    DMeDumpChildren selections;
    for (const IDumpObj* group : groups.Nodes())
    {
        group->Dump_Name(labels);
        group->Dump_Children(DMeChildrenType::kDefault, selections);
    }
    EXPECT_EQ(labels, (DMeDumpNames{L"[DrawSelectionSet]", L"[PreSelectionSet]", L"[Input]"}));
    // The Draw set holds a, b and h, the pre set p, and Input a and b: 3 + 1 + 2 = 6.
    EXPECT_EQ(selections.Nodes().size(), 6u);
}

TEST_F(ManagerTest, ACommandSelectsInAnAssemblyFromPickToHighWaterMark)
{
    HNxTextCommand::Run(L"SelSetHWM /clear");
    const auto part = SampleDocument::Create();
    const auto assembly = SampleDocument::Create(UFRxDocumentType::kAssembly);
    // Both paths lead to the same part through different occurrences, so one face picked along
    // left and right gives two different selections.
    const KQxPath left(&assembly->Database(), {assembly->Get<SampleAssembly>().Place(*part)}, {&part->Database()});
    const KQxPath right(&assembly->Database(), {assembly->Get<SampleAssembly>().Place(*part)}, {&part->Database()});
    auto* bolt = new (part->ModelSegment()) SampleObject(L"Bolt");
    auto* head = new (part->ModelSegment()) SampleObject(L"Head");
    auto* tip = new (part->ModelSegment()) SampleObject(L"Tip");
    head->SetLink(bolt);
    const auto face = [](const SampleObject* object, const KQxPath& path) {
        return SampleSelection::Pick(*object, SampleShape::kFace, &path);
    };
    const auto drawn = [&] { return SelectedNames(*m_manager.GetDrawSelectionSet()); };

    for (const KQxPath* path : {&left, &right, &left})
        m_pre->Add(face(tip, *path));
    EXPECT_EQ(drawn(), L"Tip, Tip");

    FWxSelectionFilter filter;
    filter.Add(new SampleWholeBodyFilterItem(SampleSelection::Pick(*bolt, SampleShape::kBody, &left)));
    SampleNameSorter sorter;
    const Set input = m_manager.Get(L"Input", true);
    input->SetSelectionFilter(&filter);
    input->SetSelectionSorter(&sorter);
    input->SetMaxSize(2);
    EXPECT_EQ(drawn(), L"");

    input->Add(face(tip, left));
    input->Add(face(head, right));
    EXPECT_EQ(drawn(), L"Tip, Head");
    // The filter turns this face into the body of the linked bolt. Input sorts to Bolt, Head, Tip
    // and its limit of 2 drops Tip, while the Draw set appends Bolt behind Head.
    input->Add(face(head, left));
    EXPECT_EQ(drawn(), L"Head, Bolt");
    EXPECT_EQ(SelectedNames(*input), L"Bolt, Head");

    const Set window = new FWxSelectionSet(m_pre);
    window->Add(face(head, right));
    // Toggles the window's content: Head is selected and goes, the two tips come in. Input now
    // holds three, as this call does not apply the limit.
    input->ExecuteCtrlWndSelect(window);
    EXPECT_EQ(drawn(), L"Bolt, Tip, Tip");

    m_manager.GetHighlightSet(L"Hover", true)->Add(face(head, left));
    EXPECT_EQ(drawn(), L"Bolt, Tip, Tip, Head");
    // Input goes with its Bolt, and the pre set's tips return behind the Head that the highlight
    // set still holds.
    m_manager.RemoveAll();
    EXPECT_EQ(drawn(), L"Head, Tip, Tip");
    m_manager.RemoveAllHighlightSets();
    EXPECT_EQ(drawn(), L"Tip, Tip");

    KQxPathedObjects targets;
    m_manager.GetDrawSelectionSet()->ConvertTo(&targets);
    EXPECT_EQ(targets, (KQxPathedObjects{face(tip, left)->Target(), face(tip, right)->Target()}));
    EXPECT_EQ(HNxTextCommand::Run(L"SelSetHWM"), L"Selection set high-water mark = 4");
}

} // namespace
