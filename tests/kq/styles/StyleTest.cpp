#include "kq/styles/KQxStyleEvent.h"
#include "platform/os/Settings.h"
#include "tests/support/StylesTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

using StyleTest = StylesTest;

/// Opens what only kinds may call.
struct OpenStyle : SampleStyle
{
    using SampleStyle::AssignInternalName;
    using SampleStyle::MigrateDefaultInternalName;
    using SampleStyle::SampleStyle;
    using SampleStyle::SetUpdatesCounter;
};

TEST_F(StyleTest, TheFirstNameGivesTheInternalName)
{
    OpenStyle style(kText, L"");
    EXPECT_EQ(style.GetInteralStyleName(), L"");
    style.SetStyleName(L"Default");
    style.SetStyleName(L"Other");
    EXPECT_EQ(style.GetInteralStyleName(), L"1:Default\n");
    style.MigrateDefaultInternalName();
    EXPECT_EQ(style.GetInteralStyleName(), L"1:Generic\n");

    style.AssignInternalName(L"default", true);
    style.MigrateDefaultInternalName();
    EXPECT_EQ(style.GetInteralStyleName(), L"1:default\n");
    EXPECT_EQ(NewStyle(L"x:y")->GetInteralStyleName(), L"x:y");
    EXPECT_EQ(NewStyle(L"x")->GetInteralStyleName(), L"1:x\n");
}

TEST_F(StyleTest, RepairsNames)
{
    const std::tuple<std::wstring, std::wstring, bool> cases[] = {
        {L"Plain", L"Plain", false},        {L"  A B  ", L"A B", false},   {L"A\t", L"A", true},
        {L"A\tB\x01", L"A_B_", true},       {L"", L"Unnamed Style", true}, {L"   ", L"Unnamed Style", true},
        {L"\u3000\u00C4", L"\u00C4", false}};
    for (auto [name, repaired, isChanged] : cases)
    {
        EXPECT_EQ(FWxStyle::RepairStyleName(name), isChanged) << repaired;
        EXPECT_EQ(name, repaired);
    }
}

TEST_F(StyleTest, WithoutAUsableLocaleNamesStayAndOneErrorIsReported)
{
    // The error is reported once in the life of a process.
    InAnotherProcess([] {
        HNx::Settings().runningLanguage = 0x3FE;
        FWxStylesCollection::TestLocale();
        std::wstring name = L" A\t";
        EXPECT_FALSE(FWxStyle::RepairStyleName(name));
        EXPECT_FALSE(FWxStyle::RepairStyleName(name));
        EXPECT_EQ(name, L" A\t");
        EXPECT_EQ(FWxStylesCollection::CaseInsensitiveCompare(L"bolt", L"BOLT"), 0);

        const std::vector<HNxResult> results = HNx::TakeReportedResults();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].Code(), 0xE02F0011);
        EXPECT_EQ(results[0].Arguments().at(1), L"0x3fe");
    });
}

TEST_F(StyleTest, OnlyALibraryStyleKeepsTranslations)
{
    SampleStyle* library = AddToLibrary(L"Note");
    library->SetStyleDescription(L"Small");
    EXPECT_TRUE(library->AddNameTranslation(kGerman, L"Notiz\t"));
    library->AddCategoryTranslation(1036, L"Texte");

    std::vector<LANGID> languages;
    library->GetAllLanguages(&languages);
    EXPECT_THAT(languages, ElementsAre(kGerman, kEnglish, 1036));
    EXPECT_EQ(library->GetNameByLanguage(kGerman), L"Notiz");
    EXPECT_EQ(library->GetLanguageMapConst()->at(kGerman).description, L"Small");
    EXPECT_EQ(library->GetNameByLanguage(1036), L"Note");
    EXPECT_EQ(library->GetNameByLanguage(2057), L"");

    SampleStyle* local = AddToDocument(L"Note");
    EXPECT_TRUE(local->AddNameTranslation(kGerman, L""));
    EXPECT_EQ(local->GetLanguageMapConst(), nullptr);
}

TEST_F(StyleTest, AssignmentKeepsTheUpdateCountersInStep)
{
    const auto counters = [](const FWxStyle& style) {
        return Dumped(style, L"UpdatesCounter") + L"/" + Dumped(style, L"SourceUpdates");
    };
    auto* source = new (KQxGlobalStylesManager::LibrarySegment()) OpenStyle(kText, L"Library");
    source->SetUpdatesCounter(0x10005);
    FWxStyle& library = *source;
    SampleStyle* edited = AddToDocument(L"Local");
    FWxStyle& local = *edited;

    local = library;
    EXPECT_EQ(counters(local), L"0/5");
    edited->SetSize(2.0);
    edited->SetStyleDescription(L"Larger");
    FWxStyle& sibling = *NewStyle(L"Sibling");
    sibling = local;
    EXPECT_EQ(counters(sibling), L"0/5");

    library = local;
    EXPECT_EQ(counters(library), L"6/0");
    EXPECT_EQ(counters(local), L"0/6");
    EXPECT_EQ(library.GetStyleName(), L"Library");
    EXPECT_EQ(library.GetLanguageMapConst()->at(kEnglish).description, L"Larger");
}

TEST_F(StyleTest, TellsWhichSideHasChanged)
{
    using enum FWxStyle::UpdateStatus;
    SampleStyle* library = AddToLibrary(L"Note");
    const auto local = Manager().CopyStyle(library).As<SampleStyle>();
    EXPECT_EQ(local->GetUpdateStatus({}), kInSync);
    local->SetSize(2.0);
    EXPECT_EQ(local->GetUpdateStatus({}), kLocallyEdited);
    library->SetSize(3.0);
    EXPECT_EQ(local->GetUpdateStatus({}), kBothChanged);
    library->SetSize(2.0);
    EXPECT_EQ(local->GetUpdateStatus({}), kInSync);
    library->SetSize(4.0);
    Manager().CleanAllStyleEdits();
    EXPECT_EQ(local->GetUpdateStatus({}), kLibraryNewer);
    EXPECT_EQ(library->GetUpdateStatus({}), kLibraryNewer);

    SampleStyle* own = AddToDocument(L"Own");
    EXPECT_EQ(own->GetUpdateStatus({}), kInSync);
    own->SetSize(2.0);
    EXPECT_EQ(own->GetUpdateStatus({}), kLocallyEdited);

    EXPECT_EQ(local->GetReferenceStatus({}), FWxStyle::ReferenceStatus::kInLibrary);
    EXPECT_EQ(own->GetReferenceStatus({}), FWxStyle::ReferenceStatus::kNotInLibrary);
    EXPECT_EQ(library->GetReferenceStatus({}), FWxStyle::ReferenceStatus::kNotInDocument);
}

TEST_F(StyleTest, AUsedOrDefaultStyleIsNeitherPurgedNorDeleted)
{
    using enum FWxStyle::PurgeStatus;
    SampleStyle* library = AddToLibrary(L"Note");
    const DMeRef<FWxStyle> style = Manager().CopyStyle(library);
    EXPECT_EQ(style->GetPurgeStatus({}), kEqualToLibrary);
    style->SetPurgePolicy(FWxStyle::PurgePolicy::kManual);
    EXPECT_EQ(style->GetPurgeStatus({}), kPurgeable);

    SampleAnnotation* user = Annotate(style);
    EXPECT_EQ(style->GetPurgeStatus({}), kNotPurgeable);
    EXPECT_FALSE(style->Delete());
    delete user;
    style->SetDefault(true);
    EXPECT_FALSE(style->Delete());
    style->SetDefault(false);
    EXPECT_TRUE(style->Delete());
    EXPECT_FALSE(style.HasTarget());
    EXPECT_THAT(NamesIn(DocumentStyles()), IsEmpty());

    library->ForceUseCount(3);
    EXPECT_EQ(library->GetPurgeStatus({}), kNotPurgeable);
    EXPECT_TRUE(library->Delete());
}

TEST_F(StyleTest, DeleteRemovesTheStylesOwnEntryWhateverItIsCalledNow)
{
    SampleStyle* other = AddToDocument(L"Other");
    SampleStyle* renamed = AddToDocument(L"Renamed");
    renamed->SetStyleName(L"Other");
    EXPECT_TRUE(renamed->Delete());
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Other"));
    EXPECT_EQ(Find(L"Other"), other);
}

TEST_F(StyleTest, WalksItsReferencesDepthFirstAndEndsOnACycle)
{
    SampleStyle* a = AddToDocument(L"A");
    SampleStyle* b = AddToDocument(L"B");
    SampleStyle* c = AddToDocument(L"C");
    a->SetSubStyle(b);
    b->SetSubStyle(c);
    c->SetSubStyle(a);

    FWxStyleRefs styles;
    FWxStyle::Paths paths;
    a->GetReferencedStyles(styles, &paths, {}, FWxStyle::kAllReferences);
    EXPECT_EQ(styles, (FWxStyleRefs{b, c, a}));
    EXPECT_THAT(paths, ElementsAre(L"A\\B", L"A\\B\\C", L"A\\B\\C\\A"));

    styles.clear();
    b->GetReferencedStyles(styles, FWxStyle::kDirectReferencesOnly);
    EXPECT_EQ(styles, FWxStyleRefs{c});

    DMeDumpChildren children;
    b->Dump_Children(DMeChildrenType::kDefault, children);
    EXPECT_THAT(children.Nodes(), ElementsAre(c, a, b));
}

TEST_F(StyleTest, OnlyADocumentStyleReplacesWhatItUses)
{
    SampleStyle* first = AddToLibrary(L"First");
    SampleStyle* library = AddToLibrary(L"User");
    library->SetSubStyle(first);
    library->ReplaceStyle(first, AddToLibrary(L"Second"));
    EXPECT_EQ(library->SubStyle().GetTarget(), first);

    const auto local = Manager().CopyStyle(library).As<SampleStyle>();
    local->ReplaceStyle(Find(L"First"), nullptr);
    EXPECT_EQ(local->SubStyle().GetTarget(), Find(L"First"));
    local->ReplaceStyle(Find(L"First"), AddToDocument(L"Third"));
    EXPECT_EQ(local->SubStyle().GetTarget(), Find(L"Third"));
    EXPECT_EQ(Find(L"First")->GetUseCount(), 0);
}

TEST_F(StyleTest, AnnouncesWaitingEditsOnce)
{
    SampleStyle* style = AddToDocument(L"Note");
    std::vector<uint16_t> edits;
    const DMeSubscription subscription(static_cast<FWxStyle*>(style), DMeNotifier::kAfter, [&](DMeEvent& event, auto) {
        edits.push_back(dynamic_cast<FWxStyleEditEvent&>(event).GetEditValue());
    });
    style->UpdateDependents();
    style->SetSize(2.0);
    EXPECT_EQ(Dumped(*style, L"EditChange"), L"Update");
    style->UpdateDependents();
    style->UpdateDependents();
    EXPECT_THAT(edits, ElementsAre(1));
    EXPECT_EQ(style->GetUpdatesCounter(), 2u);
}

TEST_F(StyleTest, EventsAreEqualByTypeAndStyle)
{
    SampleStyle outside(kText, L"Outside");
    SampleStyle* inside = NewStyle(L"Inside");
    const KQxStyleEvent event(&outside, KQxStyleEvent::kStyleAdded);
    EXPECT_EQ(event.GetRep(), nullptr);
    EXPECT_EQ(event.GetCollectionName(), kText);

    const std::unique_ptr<DMeEvent> clone(static_cast<const DMeEvent&>(event).Clone());
    const KQxStyleEvent otherStyle(inside, KQxStyleEvent::kStyleAdded);
    const KQxStyleEvent otherType(&outside, KQxStyleEvent::kRemovingStyle);
    const FWxStyleEditEvent edit(nullptr, KQxStyleEvent::kStyleAdded, 1);
    const FWxStyleEditEvent otherEdit(nullptr, KQxStyleEvent::kStyleAdded, 2);
    EXPECT_TRUE(event.Equal(clone.get()));
    EXPECT_FALSE(event.Equal(&otherStyle) || event.Equal(&otherType) || event.Equal(&edit));
    EXPECT_TRUE(edit.Equal(std::unique_ptr<DMeEvent>(edit.Clone()).get()));
    EXPECT_FALSE(edit.Equal(&event) || edit.Equal(&otherEdit));
    EXPECT_EQ(otherStyle.GetRep(), &m_document->Rep());
}

TEST_F(StyleTest, DumpsEachMeaningOfItsEditFlag)
{
    const SampleStyle style(kText, L"Locked", 1.0, FWxStyle::NotModDel);
    DMeDumpAttrs attributes;
    style.Dump_Attributes(attributes);
    EXPECT_THAT(attributes.ValuesOf(L"StyleEditFlag"), ElementsAre(L"NotMod", L"NotModDel"));
    EXPECT_EQ(Dumped(style, L"UpdatePolicy"), L"Prompt");
    EXPECT_FALSE(style.IsModifiable());
    EXPECT_TRUE(style.IsDeleteable());
}

} // namespace
