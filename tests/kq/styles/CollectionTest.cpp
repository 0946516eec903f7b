/*
 * Exercises a styles collection in a document together with its library counterpart: adding,
 * renaming, removing, choosing a default, looking up and translating. The fixture makes itself the
 * subject of the style events and also listens to the document's list subject, so that one vector
 * of texts holds both kinds of notice in the order they came. A test sets up styles in the
 * document or the library, may empty that record with TakeEvents, acts, and then compares names,
 * use counts or the new record. What a collection does is thus judged from outside, by return
 * values, lookups and notices.
 */
#include "kq/styles/KQxStyleEvent.h"
#include "platform/util/HNxStyleNameMappingHelper.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/StylesTest.h"

using namespace KQxStyleTypes;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class CollectionTest : public StylesTest
{
protected:
    /// The style events and the list changes since the last call.
    Names TakeEvents() { return std::exchange(m_events, {}); }

    // Goes through the overload that yields style pointers and reads each style's current name.
    // The overload that yields names can give another list, as the filter test shows for
    // kLibraryOnly.
    static Names StyleNames(const FWxStylesCollection& collection, EKQxStyleFilter filter)
    {
        DMeVector<FWxStyle*> styles;
        collection.GetAllStyles(styles, filter);
        Names names;
        for (const FWxStyle* style : styles)
            names.push_back(style->GetStyleName());
        return names;
    }

private:
    // Turns an event into a verb and a name, and checks on the way that it came in the right
    // phase: after the fact for an added style, beforehand for the other codes.
    void Record(const KQxStyleEvent& event, uint64_t phases)
    {
        // The order must match the event codes, which count up from 0x2001: code 0x2002 gives
        // index 1 and so "added ". A code above 0x2004 would index past the end.
        constexpr const wchar_t* kVerbs[] = {L"adding ", L"added ", L"defaulting ", L"removing "};
        EXPECT_EQ(phases, event.Code() == KQxStyleEvent::kStyleAdded ? DMeNotifier::kAfter : DMeNotifier::kBefore);
        // An event may carry no style object, and then the name that it holds itself stands in.
        const FWxStyle* style = event.GetStyleObject();
        m_events.push_back(kVerbs[event.Code() - 0x2001] + (style ? style->GetStyleName() : event.GetName()));
    }

    // Declared ahead of the subscriptions because their callbacks append to it: members are built
    // in this order and destroyed in reverse, so the vector outlives both listeners.
    Names m_events;
    // The fixture's own address serves as the subject. The subscription below listens to that same
    // address, so style events sent to the global subject end up in Record.
    const ScopedValue<void*> m_styleEventsSubject{KQxStyleEvent::g_pStyleEventsSubject, this};
    // Every phase bit is set, so an event sent in the wrong phase still reaches Record and fails
    // the check there instead of going unheard.
    DMeSubscription m_styleEvents{this, ~uint64_t{0}, [this](DMeEvent& event, uint64_t phases) {
                                      Record(dynamic_cast<KQxStyleEvent&>(event), phases);
                                  }};
    // This is the list subject of the document, which is why a style added to the library leaves
    // no "list" in the record.
    DMeSubscription m_listEvents{m_document->Get<SampleStyles>().GetStyleListSubject(), DMeNotifier::kAfter,
                                 [this](DMeEvent&, uint64_t) { m_events.push_back(L"list"); }};
};

// Names are compared without case and trimmed first, so " BOLT " is stored as "BOLT" and both
// later spellings clash with it. AddStyleUnique returns true when it had to change the name, and
// false for the umlaut name, which was free.
TEST_F(CollectionTest, AddsUnderARepairedAndUniqueName)
{
    FWxStylesCollection& styles = DocumentStyles();
    SampleStyle* first = NewStyle(L" BOLT ");
    EXPECT_EQ(styles.AddStyle(first), first);
    // Null does not mean that nothing was added. The style is in the collection as "Bolt-1", and
    // the null tells the caller that the name asked for was taken.
    EXPECT_EQ(styles.AddStyle(NewStyle(L"Bolt")), nullptr);
    EXPECT_TRUE(styles.AddStyleUnique(NewStyle(L"bolt")));
    EXPECT_FALSE(styles.AddStyleUnique(NewStyle(L"\u00C4hre")));
    EXPECT_NE(styles.AddStyle(NewStyle(L"")), nullptr);
    // The order is linguistic, not by code point: U+00C4 sorts ahead of B although its code is
    // higher.
    EXPECT_THAT(NamesIn(styles), ElementsAre(L"\u00C4hre", L"BOLT", L"Bolt-1", L"bolt-2", L"Unnamed Style"));
    EXPECT_TRUE(Find(L"Bolt-1")->IsCached());

    // A style of another kind is truly refused: it gets no owning collection, and the count stays
    // at five.
    SampleStyle* foreign = NewStyle(L"Foreign", 1.0, kDimension);
    EXPECT_EQ(styles.AddStyle(foreign), nullptr);
    EXPECT_FALSE(foreign->GetOwningCollection().IsSet());
    EXPECT_EQ(styles.GetStylesCount(), 5u);
}

// Setting the name on the style itself does not touch the collection's entry, which stays listed
// as "Note". Adding the held style again neither moves that entry nor makes a new internal name,
// and no event goes out.
TEST_F(CollectionTest, AddingAStyleThatItHoldsChangesNothing)
{
    SampleStyle* style = AddToDocument(L"Note");
    TakeEvents();
    EXPECT_EQ(DocumentStyles().AddStyle(style), style);
    style->SetStyleName(L"Renamed");
    EXPECT_FALSE(DocumentStyles().AddStyleUnique(style));
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Note"));
    EXPECT_EQ(style->GetInteralStyleName(), L"1:Note\n");
    EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(CollectionTest, InternalNamesAreUniqueOnlyInADocument)
{
    // The internal name comes from the name given at construction, while the later SetStyleName
    // keeps the display names apart. A number in the result is therefore due to the internal name
    // alone.
    const auto addAs = [](FWxStylesCollection& styles, const wchar_t* firstName, const wchar_t* name) {
        auto* style = new (styles.GetSegment()) SampleStyle(kText, firstName);
        style->SetStyleName(name);
        styles.AddStyle(style);
        return style->GetInteralStyleName();
    };
    EXPECT_EQ(addAs(DocumentStyles(), L"Style", L"A"), L"1:Style\n");
    EXPECT_EQ(addAs(DocumentStyles(), L"STYLE", L"B"), L"1:STYLE-1");
    EXPECT_EQ(addAs(DocumentStyles(), L"Style", L"C"), L"1:Style-2");
    // Deleting A frees the plain internal name, so D gets "1:Style\n" and not the next number, 3.
    ASSERT_TRUE(Find(L"A")->Delete());
    EXPECT_EQ(addAs(DocumentStyles(), L"Style", L"D"), L"1:Style\n");

    // The library now holds two styles with the internal name "1:Style\n", which a document would
    // not allow.
    addAs(LibraryStyles(), L"Style", L"d");
    EXPECT_EQ(addAs(LibraryStyles(), L"Style", L"E"), L"1:Style\n");
    DMeVector<std::wstring> names;
    // The search passes over case but wants the whole name, so "1:STYLE-1" and "1:Style-2" do not
    // match. The library's "d" is hidden by the document's D, which leaves D and E.
    DocumentStyles().GetAllStylesByInternalName(&names, L"style", kDocumentFirst);
    EXPECT_THAT(names, ElementsAre(L"D", L"E"));
}

TEST_F(CollectionTest, InternalNamesClashWhenTheyCollateAsEqual)
{
    // Only case is passed over: a full-width letter, a ligature, a soft hyphen or a decomposed accent makes a name that
    // sorts beside the other yet stays apart from it. The small sigmas share a capital, K and the kelvin sign a small
    // letter.
    const struct
    {
        // The third text is the internal name of the second style once it is added: it ends in a
        // line feed if the name was free, and in "-1" if it clashed with the first.
        const wchar_t *first, *second, *secondBecomes;
    } cases[] = {{L"Style", L"sTYLE", L"1:sTYLE-1"},
                 {L"Style", L"\uFF33tyle", L"1:\uFF33tyle\n"},
                 {L"Fine", L"\uFB01ne", L"1:\uFB01ne\n"},
                 {L"Style", L"Sty\u00ADle", L"1:Sty\u00ADle\n"},
                 {L"Caf\u00E9", L"Cafe\u0301", L"1:Cafe\u0301\n"},
                 {L"Caf\u00E9", L"CAF\u00C9", L"1:CAF\u00C9-1"},
                 {L"\u039F\u0394\u039F\u03A3", L"\u03BF\u03B4\u03BF\u03C2", L"1:\u03BF\u03B4\u03BF\u03C2-1"},
                 {L"Kit", L"\u212Ait", L"1:\u212Ait-1"}};
    for (const auto& [first, second, secondBecomes] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(second)));
        auto document = SampleDocument::Create();
        FWxStylesCollection& styles = *document->Get<SampleStyles>().Manager().GetStylesCollection(kText, {});
        // Display names A and B never clash, and each case has a document of its own, so the
        // outcome rests on this one pair of internal names.
        for (const auto& [internalName, name] : {std::pair(first, L"A"), std::pair(second, L"B")})
        {
            auto* style = new (styles.GetSegment()) SampleStyle(kText, internalName);
            style->SetStyleName(name);
            ASSERT_TRUE(styles.AddStyle(style));
        }
        EXPECT_EQ(styles.GetStyleByName(L"B", kDocumentOnly)->GetInteralStyleName(), secondBecomes);
    }
}

// A style whose name the library already knows, in whatever case, joins the document with a mere
// list change. A new name is announced before and after, and a name that had to be changed is
// announced beforehand under both: "New" and then "New-1".
TEST_F(CollectionTest, AnnouncesWhatHappensInADocument)
{
    AddToLibrary(L"Known");
    EXPECT_THAT(TakeEvents(), IsEmpty());
    AddToDocument(L"KNOWN");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"list"));
    SampleStyle* style = AddToDocument(L"New");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"adding New", L"added New", L"list"));
    AddToDocument(L"New");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"adding New", L"adding New-1", L"added New-1", L"list", L"added New-1"));

    // Making the same style the default twice announces it once. Up to the removal a single list
    // change is heard, so the renames together add at most that one. The removal reports the
    // stored spelling "Loud", not the "loud" that was asked for.
    DocumentStyles().SetDefaultStyle(style);
    DocumentStyles().SetDefaultStyle(style);
    DocumentStyles().RenameMigrationStyle(L"New-1", L"Quiet");
    DocumentStyles().RenameStyle(L"Quiet", L"Loud");
    DocumentStyles().RemoveStyle(L"loud");
    EXPECT_THAT(TakeEvents(), ElementsAre(L"defaulting New", L"list", L"removing Loud", L"list"));
}

TEST_F(CollectionTest, AnObserverMayDeleteTheStyleThatItIsToldOf)
{
    SampleStyle* standard = AddToDocument(L"Standard");
    SampleStyle* candidate = AddToDocument(L"Candidate");
    // This must come before the veto is subscribed, or the observer would delete the standard
    // style as well.
    DocumentStyles().SetDefaultStyle(standard);
    // The style dies inside the callback, while the collection is still at work on it. The
    // collection must notice this on return and hand back an empty result instead of a dangling
    // pointer.
    const DMeSubscription veto(KQxStyleEvent::g_pStyleEventsSubject, ~uint64_t{0}, [](DMeEvent& event, uint64_t) {
        if (event.Code() == KQxStyleEvent::kStyleAdded || event.Code() == KQxStyleEvent::kChangingDefaultStyle)
            const_cast<FWxStyle*>(dynamic_cast<KQxStyleEvent&>(event).GetStyleObject())->Delete();
    });

    EXPECT_FALSE(DocumentStyles().SetDefaultStyle(candidate).IsSet());
    EXPECT_EQ(DocumentStyles().AddStyle(NewStyle(L"New")), nullptr);
    // The clash with "Standard" is settled by giving the newcomer another name, and it is the
    // newcomer that the observer deletes. The older style keeps both its place and its role as
    // default.
    EXPECT_EQ(DocumentStyles().AddStyle(NewStyle(L"STANDARD")), nullptr);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Standard"));
    EXPECT_TRUE(standard->IsDefault());
}

TEST_F(CollectionTest, RenamingByNameRefusesABadOrTakenName)
{
    SampleStyle* style = AddToDocument(L"A");
    AddToDocument(L"B");
    // Even "a", the style's own name in another case, is refused here. The overload that takes a
    // style pointer allows such a change, as the next test shows.
    for (const wchar_t* name : {L"a", L"b", L"", L"C\tD"})
        EXPECT_FALSE(DocumentStyles().RenameStyle(L"A", name).IsSet()) << name;
    EXPECT_FALSE(DocumentStyles().RenameStyle(L"Missing", L"C").IsSet());

    // Blanks around the new name are trimmed before it is stored.
    EXPECT_EQ(DocumentStyles().RenameStyle(style->GetStyleName(), L" C ").GetTarget(), style);
    EXPECT_EQ(style->GetStyleName(), L"C");
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"B", L"C"));
}

TEST_F(CollectionTest, RenamingAStyleMakesTheNameUniqueAndRefusesANamesake)
{
    SampleStyle* style = AddToDocument(L"Note");
    AddToDocument(L"Title");
    std::wstring name = L"NOTE";
    EXPECT_TRUE(DocumentStyles().RenameStyle(style, name));
    EXPECT_EQ(style->GetStyleName(), L"NOTE");

    name = L"Title";
    // The library's "Note" is another object than the document's, so the call is refused though
    // the names agree. The document's own style keeps its name.
    EXPECT_FALSE(DocumentStyles().RenameStyle(AddToLibrary(L"Note"), name));
    EXPECT_EQ(Find(L"Note"), style);
    // The name is passed by reference and comes back as the one really given: "Title" is taken, so
    // the caller reads "Title-1" and can look the style up by it.
    EXPECT_TRUE(DocumentStyles().RenameStyle(style, name));
    EXPECT_EQ(name, L"Title-1");
    EXPECT_EQ(Find(name), style);
}

// An empty collection has no default. Otherwise asking for one also appoints it, and the chosen
// style gains a use, which it loses again when another takes over.
TEST_F(CollectionTest, TheDefaultStyleHoldsOneUse)
{
    FWxStylesCollection& styles = DocumentStyles();
    EXPECT_FALSE(styles.GetDefaultStyle().IsSet());
    SampleStyle* beta = AddToDocument(L"Beta");
    SampleStyle* alpha = AddToDocument(L"alpha");
    // Nothing was chosen yet, so the first style by name is taken, and "alpha" sorts ahead of
    // "Beta" whatever the case.
    EXPECT_EQ(styles.GetDefaultStyle().GetTarget(), alpha);
    EXPECT_EQ(alpha->GetUseCount(), 1);

    // A library style stands for the document's style of the same name: Beta becomes the default
    // here, and the library's own collection still has none.
    EXPECT_EQ(styles.SetDefaultStyle(AddToLibrary(L"BETA")).GetTarget(), beta);
    EXPECT_FALSE(alpha->IsDefault());
    EXPECT_EQ(alpha->GetUseCount(), 0);
    EXPECT_FALSE(LibraryStyles().GetDefaultStyle().IsSet());

    SampleStyle* generic = AddToDocument(L"Generic");
    styles.RemoveStyle(beta);
    // Removal leaves the flag and the use on the style that was taken out, although it no longer
    // belongs to the collection.
    EXPECT_TRUE(beta->IsDefault() && beta->GetUseCount() == 1 && !beta->IsCached());
    // "Generic" is preferred to "alpha", which comes first by name. Further down "Default" is
    // preferred to "alpha" in the same way.
    EXPECT_EQ(styles.GetDefaultStyle().GetTarget(), generic);

    SampleStyle* preferred = AddToDocument(L"Default");
    AddToDocument(L"Other", 1.0, kDimension);
    styles.RemoveStyle(generic);
    EXPECT_EQ(styles.GetDefaultStyle().GetTarget(), preferred);
    // Generic was the default when it was removed. Added again, it takes that place back from the
    // style that had followed it.
    styles.AddStyle(generic);
    EXPECT_EQ(styles.GetDefaultStyle().GetTarget(), generic);
}

TEST_F(CollectionTest, TheFilterChoosesWhereToLook)
{
    FWxStyle* local = AddToDocument(L"Alpha", 1.0);
    FWxStyle* namesake = AddToLibrary(L"ALPHA", 2.0);
    FWxStyle* beta = AddToLibrary(L"Beta", 3.0);
    const struct
    {
        EKQxStyleFilter filter;
        FWxStyle *alpha, *beta;
        // The two lists differ for kLibraryOnly: the one of styles leaves out "ALPHA", which the
        // document's "Alpha" hides, while the one of names keeps it.
        Names styles, names;
    } cases[] = {{kDocumentOnly, local, nullptr, {L"Alpha"}, {L"Alpha"}},
                 {kLibraryOnly, namesake, beta, {L"Beta"}, {L"ALPHA", L"Beta"}},
                 {kDocumentFirst, local, beta, {L"Alpha", L"Beta"}, {L"Alpha", L"Beta"}}};
    const FWxStylesCollection& styles = DocumentStyles();
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.filter);
        EXPECT_EQ(styles.GetStyleByName(L"alpha", expected.filter).GetTarget(), expected.alpha);
        EXPECT_EQ(styles.GetStyleByName(L"beta", expected.filter).GetTarget(), expected.beta);
        // Lookup by internal name takes the bare name as well as the full form with its "1:" and
        // line feed, used for Beta below.
        EXPECT_EQ(styles.GetStyleByInternalName(L"Alpha", expected.filter).GetTarget(), expected.alpha);
        EXPECT_EQ(styles.GetStyleByInternalName(L"1:Beta\n", expected.filter).GetTarget(), expected.beta);
        EXPECT_EQ(StyleNames(styles, expected.filter), expected.styles);
        DMeVector<std::wstring> names;
        styles.GetAllStyles(&names, expected.filter);
        EXPECT_THAT(names, testing::ElementsAreArray(expected.names));
    }

    EXPECT_FALSE(LibraryStyles().GetStyleByName(L"Beta", kDocumentOnly).IsSet());
    EXPECT_THAT(StyleNames(LibraryStyles(), kDocumentOnly), IsEmpty());
    // Value lookup ignores the name: "Any" with 1.0 finds Alpha in the document, and with 3.0 it
    // goes on to Beta in the library. A search that starts from the library does not look into the
    // document, hence the null below.
    EXPECT_EQ(styles.GetStyleByValue(NewStyle(L"Any", 1.0)), local);
    EXPECT_EQ(styles.GetStyleByValue(NewStyle(L"Any", 3.0)), beta);
    EXPECT_EQ(LibraryStyles().GetStyleByValue(local), nullptr);
}

// The first entry was added as "A", but its style now calls itself "Z". Both the first style and
// the order of the list follow the style, so "M" leads and "Z" ends.
TEST_F(CollectionTest, SortsByTheStylesCurrentNames)
{
    AddToDocument(L"A")->SetStyleName(L"Z");
    SampleStyle* first = AddToDocument(L"M");
    AddToLibrary(L"N");
    EXPECT_EQ(DocumentStyles().GetFirstStyle().GetTarget(), first);
    EXPECT_THAT(StyleNames(DocumentStyles(), kDocumentFirst), ElementsAre(L"M", L"N", L"Z"));
}

TEST_F(CollectionTest, AnEntryWithoutAStyleIsPassedOver)
{
    FWxStylesCollection& styles = DocumentStyles();
    // Destroying the object directly, not through the collection, leaves an entry "A" whose
    // reference has lost its target.
    DMe::Delete(AddToDocument(L"A"));
    SampleStyle* style = AddToDocument(L"B");
    AddToLibrary(L"A");

    // The dead entry still hides the library's "A": the search finds the name in the document and
    // does not go on.
    EXPECT_FALSE(styles.GetStyleByName(L"A", kDocumentFirst).IsSet());
    EXPECT_FALSE(styles.GetStyleByInternalName(L"A", kDocumentOnly).IsSet());
    EXPECT_EQ(styles.GetStyleByValue(style), style);
    EXPECT_EQ(styles.GetFirstStyle().GetTarget(), style);
    EXPECT_EQ(styles.GetDefaultStyle().GetTarget(), style);
    EXPECT_FALSE(styles.RenameStyle(L"A", L"C").IsSet());

    DMeDumpChildren children;
    styles.Dump_Children(DMeChildrenType::kDefault, children);
    EXPECT_THAT(children.Nodes(), ElementsAre(testing::Property(&IDumpObj::Dump_IsTemporary, true), style));
    EXPECT_FALSE(styles.RemoveStyle(L"A").IsSet());
    EXPECT_EQ(styles.GetStylesCount(), 1u);
}

TEST_F(CollectionTest, LeavesBehindTheStylesThatRefuseToGoWithIt)
{
    // These references notice when their target goes, which lets the test tell a deleted style
    // from one that merely lost its collection.
    const DMeRef<FWxStyle> unused = AddToDocument(L"Unused");
    const DMeRef<FWxStyle> used = AddToDocument(L"Used");
    const DMeRef<FWxStyle> standard = DocumentStyles().SetDefaultStyle(AddToDocument(L"Standard"));
    Annotate(used);

    // The unused style is deleted along with the collection. The one with an annotation and the
    // default, which holds a use of its own, live on without an owner.
    Manager().DeleteStylesCollection(kText);
    EXPECT_EQ(Manager().GetLocalStylesCollection(kText, {}, false), nullptr);
    EXPECT_FALSE(unused.HasTarget());
    EXPECT_FALSE(used->GetOwningCollection().IsSet());
    EXPECT_FALSE(standard->GetOwningCollection().IsSet());
}

// With no style to ask, the collection falls back on its kind's name. One style in the library is
// enough to give the document's collection its display name too.
TEST_F(CollectionTest, TakesItsDisplayNameFromAStyle)
{
    EXPECT_EQ(DocumentStyles().GetStylesCollectionName(), L"Text");
    AddToLibrary(L"Note");
    EXPECT_EQ(DocumentStyles().GetStylesCollectionName(), L"Text styles");

    DMeDumpNames names;
    LibraryStyles().Dump_Name(names);
    EXPECT_THAT(names, testing::IsSupersetOf({L"\"Text\"", L"[num=1]"}));
}

TEST_F(CollectionTest, TranslatesOnlyExactTexts)
{
    SampleStyle* style = AddToLibrary(L"Note");
    style->SetStyleDescription(L"Small");
    style->AddNameTranslation(kGerman, L"Notiz");
    style->AddDescriptionTranslation(kGerman, L"Klein");
    style->AddCategoryTranslation(kGerman, L"Schrift");

    FWxStylesCollection& styles = LibraryStyles();
    EXPECT_EQ(styles.TranslateStyleName(L"Notiz", kGerman, kEnglish, true), L"Note");
    // Another case is no match, and an unmatched name comes back unchanged. The same happens
    // below, where the style has no name in the language asked for.
    EXPECT_EQ(styles.TranslateStyleName(L"NOTIZ", kGerman, kEnglish, true), L"NOTIZ");
    EXPECT_EQ(styles.TranslateStyleName(L"Notiz", kGerman, 1036, true), L"Notiz");
    EXPECT_EQ(styles.TranslateStyleDesc(L"Small", kEnglish, kGerman), L"Klein");
    // The German category is found, but the style has no English one, so the result is empty. An
    // empty text is not looked up at all, or the next line would yield "Schrift".
    EXPECT_EQ(styles.TranslateStyleCategory(L"Schrift", kGerman, kEnglish), L"");
    EXPECT_EQ(styles.TranslateStyleCategory(L"", kEnglish, kGerman), L"");
}

TEST_F(CollectionTest, MigratedNamesFollowRenamesAndFallBackOnThePlatformsMapping)
{
    const std::string& materials = KQxStylesManager::c_MaterialCollection;
    HNxStyleNameMappingHelper& platformNames = HNxStyleNameMappingHelper::Get(HNxStyleNameMappingHelper::kMaterial);
    // The platform's mapping is shared by the process, so a copy is kept to undo the entry added
    // below.
    const ScopedValue savedNames(platformNames);
    platformNames.Add(L"Old Brass", kEnglish, L"Brass");
    FWxStylesCollection& styles = DocumentStyles(materials);
    AddToDocument(L"Alloy", 1.0, materials);
    styles.AddMigratedStyleNameMap(L"Old Alloy", L"Alloy");
    // The first entry for an old name wins, and case does not tell two names apart. The rename
    // that follows carries the mapping along, so "Old Alloy" leads to "My Alloy".
    styles.AddMigratedStyleNameMap(L"OLD ALLOY", L"Ignored");
    styles.RenameStyle(L"Alloy", L"My Alloy");

    // The name is taken by value because the manager writes the new name into it. A false return
    // means that there is nothing to migrate.
    const auto migrated = [&](std::wstring name, const std::string& kind, EKQxStyleFilter filter) {
        return Manager().GetMigratedStyleName(name, kind, filter) ? name : L"(none)";
    };
    EXPECT_EQ(migrated(L"old alloy", {}, kDocumentOnly), L"My Alloy");
    // The platform's mapping helps for materials alone, and not when the search is limited to the
    // document, as the next three lines show.
    EXPECT_EQ(migrated(L"Old Brass", materials, kDocumentFirst), L"Brass");
    EXPECT_EQ(migrated(L"Old Brass", materials, kDocumentOnly), L"(none)");
    EXPECT_EQ(migrated(L"Old Brass", "Colors", kDocumentFirst), L"(none)");
    EXPECT_EQ(migrated(L"Old Brass", kText, kDocumentFirst), L"(none)");
    // Once a style with the old name exists, the name is valid as it stands and is no longer
    // migrated.
    AddToDocument(L"Old Brass", 1.0, materials);
    EXPECT_EQ(migrated(L"Old Brass", materials, kDocumentFirst), L"(none)");
}

TEST_F(CollectionTest, KnowsFromTheStartWhenItsLibraryFileWasWritten)
{
    // "Weld" has no library file, so its time stays at zero, which a FILETIME counts from the
    // start of 1601. The text collection has a file and shows that file's year.
    EXPECT_EQ(Dumped(DocumentStyles("Weld"), L"LastUpdated"), L"[VT_CLSID](1601.1.1 - 0:0:0.0)");
    EXPECT_THAT(Dumped(DocumentStyles(), L"LastUpdated"), testing::StartsWith(L"[VT_CLSID](2"));
}

} // namespace
