/*
 * Exercises object defaults styles through editing, comparison, assignment, XML and storage. A
 * style keeps a list of entries, made of a kind, a layer, an object style and a category, and
 * finds them by kind through an index. Several tests end on use counts or on the number of entries
 * left in a segment, because an entry holds uses of its styles and must give them back. The XML
 * tests resolve references by name among the styles of the library.
 */
#include "kq/currency/KQxInternalNameUtil.h"
#include "platform/interfaces/IFxStyleStaticUtil.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/stylekinds/StyleKindsFixture.h"

using testing::ElementsAre;

namespace
{

std::wstring Reference(const std::wstring& type, const std::wstring& collection, const std::wstring& name)
{
    // The arguments go into the markup unescaped, so they must not contain quotes or angle
    // brackets.
    return L"<SubStyle Type='" + type + L"' Language='1033' Collection='" + collection + L"'>" + name + L"</SubStyle>";
}

// The default content is a layer reference without a name, which reads as no layer. It can't
// simply be left out: an entry with no Layer element at all makes the whole style fail.
std::wstring EntryXml(const std::wstring& kind, const std::wstring& content = L"<SubStyle Type='Layer'/>")
{
    return L"<ObjectDefaultsEntry InternalName='" + kind + L"'>" + content + L"</ObjectDefaultsEntry>";
}

class ObjectDefaultsTest : public StyleKindsTest
{
protected:
    // Version 25 is the default because it runs neither upgrades nor repairs, so a test sees just
    // the entries it wrote. The caller owns the result.
    static DMeOwned<Defaults> Read(const std::wstring& entries, int32_t version = 25)
    {
        return DMeOwned<Defaults>(
            dynamic_cast<Defaults*>(Defaults::CreateStyle(Xml(L"<Style>" + entries + L"</Style>"), version)));
    }
};

TEST_F(ObjectDefaultsTest, TheFirstEntryOfANameIsIndexedUntilItIsRemovedAndTheStyleReloaded)
{
    Defaults* defaults = AddDefaults(L"D");
    Entry* first = AddEntry(*defaults, "Edge");
    AddEntry(*defaults, "Edge", nullptr, nullptr, 7);
    // An entry can't be added twice, null is refused, and kinds are matched with their case.
    EXPECT_FALSE(defaults->AddEntry(first) || defaults->AddEntry(nullptr) || defaults->RemoveEntry("edge"));
    EXPECT_THAT(KindsIn(*defaults), ElementsAre("Edge", "Edge"));
    EXPECT_EQ(defaults->ObjectDefaultsEntry("Edge"), first);

    // RemoveEntry takes out the first "Edge" without destroying it, so the caller has to delete
    // it. The second one stays in the list, but the index doesn't move on to it: a lookup gives
    // null, in a copy of the style as well, until reopening the document rebuilds the index and
    // finds category 7.
    EXPECT_TRUE(defaults->RemoveEntry("Edge"));
    EXPECT_EQ(first->Category(), 0u);
    delete first;
    EXPECT_EQ(defaults->ObjectDefaultsEntry("Edge"), nullptr);
    EXPECT_EQ(Library().CopyStyle(defaults).As<Defaults>()->ObjectDefaultsEntry("Edge"), nullptr);
    Reopen(m_document);
    EXPECT_EQ(FindDefaults(L"D")->ObjectDefaultsEntry("Edge")->Category(), 7u);
}

TEST_F(ObjectDefaultsTest, AnObjectStyleOfTheWrongCollectionIsRefusedWithAnAlert)
{
    Names alerts;
    const ScopedValue alert(HNx::Settings().bugAlert, [&](std::wstring_view text) { alerts.emplace_back(text); });
    SampleStyle* text = AddToDocument(L"Label");
    Entry* entry = AddEntry(*AddDefaults(L"D"), "SketchText");
    entry->ObjectStyle(text);
    entry->ObjectStyle(AddToDocument(L"Inch", 1, kDimension));
    EXPECT_EQ(NameOf(entry->ObjectStyle()), L"Label");
    EXPECT_THAT(alerts, ElementsAre(L"Object Style Collection Mismatch: Attempting to set Object Default Style Inch in "
                                    L"Object Defaults Style Entry SketchText."));

    // Without this interface even a style of the right collection is refused with an alert. The
    // entry is cleared first, so that a use count of 0 proves that the second call set nothing.
    DMe::StaticInterfaceSet()->Remove<IFxStyleStaticUtil>();
    entry->ObjectStyle(nullptr);
    entry->ObjectStyle(text);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_EQ(text->GetUseCount(), 0);
}

TEST_F(ObjectDefaultsTest, EqualityGoesByStyleNamesInAnyCaseAndNotByVisibleNames)
{
    Defaults* defaults = AddDefaults(L"D");
    AddEntry(*defaults, "Note", AddLayer(L"Thin"), AddToDocument(L"Label"), 3);
    Layer* thin = AddLayer(L"THIN", Library().GetSegment());
    SampleStyle* label = AddToLibrary(L"label");
    // The other style differs in its own name and its entry has no translator, and neither affects
    // the result. Layer and object style are compared by name without case, but the kind with
    // case, so "note" is not "Note".
    const auto equals = [&](const char* kind, Layer* layer, FWxStyle* objectStyle, uint32_t category) {
        auto* entry = new (Library().GetSegment()) Entry(nullptr, kind, layer, objectStyle, category);
        const DMeOwned<Defaults> other(new (Library().GetSegment()) Defaults(L"E", FWxStyle::ModDel, {entry}));
        return AreEqual(defaults, other.get());
    };
    EXPECT_TRUE(equals("Note", thin, label, 3));
    EXPECT_FALSE(equals("note", thin, label, 3));
    EXPECT_FALSE(equals("Note", nullptr, label, 3));
    EXPECT_FALSE(equals("Note", thin, AddToLibrary(L"Title"), 3));
    EXPECT_FALSE(equals("Note", thin, label, 4));
    EXPECT_FALSE(AreEqual(defaults, AddDefaults(L"Empty")));

    // The order of the arguments matters here: an empty style on the stack equals the document's
    // when it comes first, but not when it comes second.
    const Defaults onTheStack(L"Empty", FWxStyle::ModDel, {});
    EXPECT_TRUE(AreEqual(&onTheStack, FindDefaults(L"Empty")));
    EXPECT_FALSE(AreEqual(FindDefaults(L"Empty"), &onTheStack));
}

TEST_F(ObjectDefaultsTest, AssignmentReplacesTheEntriesAndBringsTheirStyles)
{
    Defaults* source = AddDefaults(L"Source", Library().GetSegment());
    AddEntry(*source, "Note", AddLayer(L"New", Library().GetSegment()), AddToLibrary(L"Label"));
    Defaults* target = AddDefaults(L"D");
    AddEntry(*target, "Edge", AddLayer(L"Old"));

    // Assigning through the base class must still copy the entries. The target keeps its name "D",
    // so the next line assigns the style to itself, which must neither lose the entries nor count
    // their uses twice: "Label" ends with one use.
    static_cast<FWxStyle&>(*target) = *source;
    *target = *FindDefaults(L"D");
    EXPECT_TRUE(AreEqual(target, source));
    EXPECT_EQ(target->ObjectDefaultsEntry("Edge"), nullptr);
    EXPECT_EQ(target->ObjectDefaultsEntry("Note")->Layer().GetTarget(), FindLayer(L"New"));
    EXPECT_EQ(FindLayer(L"Old")->GetUseCount(), 0);
    EXPECT_EQ(Find(L"Label")->GetUseCount(), 1);

    // Deleting the style has to destroy its entries too, or they would stay in the segment and
    // keep their layer in use.
    EXPECT_TRUE(target->Delete());
    EXPECT_EQ(FindLayer(L"New")->GetUseCount(), 0);
    EXPECT_EQ(CountEntriesIn(m_document->PrimarySegment()), 0u);
}

TEST_F(ObjectDefaultsTest, ItListsItsStylesAndReplacesThemOnlyByTheirLike)
{
    Defaults* defaults = AddDefaults(L"D");
    Layer* layer = AddLayer(L"Old");
    SampleStyle* text = AddToDocument(L"Label");
    AddEntry(*defaults, "SketchText", layer, text);
    AddEntry(*defaults, "Edge", layer);
    const auto paths = [&] {
        FWxStyleRefs styles;
        Names found;
        defaults->GetReferencedStyles(styles, &found, {}, FWxStyle::kAllReferences);
        return found;
    };

    // A layer can't stand in for an object style or the reverse, so these two calls change
    // nothing. The paths list an entry's object style before its layer and repeat a layer used
    // twice, and one call below replaces "Old" in both entries.
    defaults->ReplaceStyle(layer, text);
    defaults->ReplaceStyle(text, layer);
    EXPECT_THAT(paths(), ElementsAre(L"D\\Label", L"D\\Old", L"D\\Old"));
    defaults->ReplaceStyle(layer, AddLayer(L"New"));
    defaults->ReplaceStyle(text, AddToDocument(L"Title"));
    EXPECT_THAT(paths(), ElementsAre(L"D\\Title", L"D\\New", L"D\\New"));
    EXPECT_EQ(layer->GetUseCount() + text->GetUseCount(), 0);
}

TEST_F(ObjectDefaultsTest, XmlKeepsEveryFieldAndLeavesOutNullEntries)
{
    DMeSegment* library = Library().GetSegment();
    Layer* layer = AddLayer(L"Thin", library);
    const auto& translator = KQxInternalNameUtil::SketchTextStringTranslator();
    // The category has just its top bit set, so reading it back as a signed number would show. The
    // layer and the text style are in the library, where reading looks up their names.
    auto* text = new (library) Entry(&translator, "SketchText", layer, AddToLibrary(L"Label"), 0x80000000);
    const DMeOwned<Defaults> written(new (library) Defaults(L"D", FWxStyle::ModDel, {nullptr, text}));
    AddEntry(*written, "Edge");

    KQxXmlElement element(L"Style");
    EXPECT_EQ(written->SaveAttributes(element), 25);
    // The null entry is left out, so "Edge" comes second. Its missing layer and object style are
    // still written, as references without a name.
    ASSERT_EQ(element.size(), 2u);
    EXPECT_EQ(element.begin()[1].xml(),
              Xml(L"<ObjectDefaultsEntry VisibleName='Edge 0 0 NullString Edge' InternalName='Edge' Category='0'>"
                  L"<SubStyle Type='Layer'/><SubStyle Type='ObjectStyle'/></ObjectDefaultsEntry>")
                  .xml());

    // The style was written as modifiable, so the result below can only come from this flag.
    element[L"EditFlag"] = 1;
    const DMeOwned<Defaults> read(dynamic_cast<Defaults*>(Defaults::CreateStyle(element, 25)));
    EXPECT_THAT(KindsIn(*read), ElementsAre("SketchText", "Edge"));
    EXPECT_TRUE(*read->ObjectDefaultsEntry("SketchText") == *text);
    EXPECT_EQ(read->ObjectDefaultsEntry("SketchText")->Name(), translator.Translate());
    EXPECT_FALSE(read->IsModifiable());
}

TEST_F(ObjectDefaultsTest, ABadReferenceFailsTheWholeStyleAndLeavesNothingBehind)
{
    AddToLibrary(L"Label");
    const std::wstring noLayer = L"<SubStyle Type='Layer'/>";
    const std::wstring label = Reference(L"ObjectStyle", L"Text", L"Label");
    // An entry without a layer reference gives 0xE02F0005, a style found in the wrong collection
    // 0xE02F0007 and a name that isn't found 0xE02F0008. The object style is checked as well,
    // which is why the later rows start with a valid empty layer.
    const std::pair<std::wstring, uint32_t> cases[] = {
        {label, 0xE02F0005},
        {Reference(L"Layer", L"Text", L"Label"), 0xE02F0007},
        {Reference(L"Layer", L"Layers", L"Gone"), 0xE02F0008},
        {noLayer + Reference(L"ObjectStyle", L"Text", L"Gone"), 0xE02F0008},
        // The last reference names the collection, but the first is the one resolved.
        {noLayer + label + Reference(L"ObjectStyle", L"Dimension", L"Inch"), 0xE02F0007}};
    for (const auto& [content, code] : cases)
    {
        // The good entry comes first, so it has already been read when the bad one throws and must
        // be destroyed along with the style.
        const std::wstring entries = EntryXml(L"Good") + EntryXml(L"Bad", content);
        EXPECT_THAT([&] { Read(entries); }, testing::Throws<HNxResult>(testing::Property(&HNxResult::Code, code)));
        EXPECT_EQ(CountEntriesIn(Library().GetSegment()), 0u);
    }
    // These kinds are skipped before their content is looked at. Otherwise the missing layer
    // reference would make the style fail.
    const std::wstring retired =
        EntryXml(L"GenericTable", L"") + EntryXml(L"ModelWeldAnnotation", L"") + EntryXml(L"ModelWeldSymbol", L"");
    EXPECT_THAT(KindsIn(*Read(retired + L"<Other/>" + EntryXml(L"Good"))), ElementsAre("Good"));
}

TEST_F(ObjectDefaultsTest, EachFileVersionGetsItsUpgradesAndThenItsRepairs)
{
    const std::string from10 = "16 14 15 13 9 8 7 6 5 4";
    const std::string from7 = "28 21 20 19 18 17 " + from10;
    // A key holds up to the next one, so -1 also covers version 0, which gets repairs but no
    // upgrades. The order isn't the same throughout: 23 comes before 22 for versions 1 and 5, but
    // after it for 2 to 4.
    const std::map<int32_t, std::string> fromVersion = {{-1, ""},
                                                        {1, "27 26 25 23 22 " + from7},
                                                        {2, "27 26 25 22 23 " + from7},
                                                        {4, "26 25 22 23 " + from7},
                                                        {5, "23 22 " + from7},
                                                        {6, "22 " + from7},
                                                        {7, from7},
                                                        {8, "21 20 19 18 17 " + from10},
                                                        {9, "20 19 18 17 " + from10},
                                                        {10, from10},
                                                        {12, "14 15 13 9 8 7 6 5 4"},
                                                        {13, "15 13 9 8 7 6 5 4"},
                                                        {15, "13 9 8 7 6 5 4"},
                                                        {16, "9 8 7 6 5 4"},
                                                        {17, "8 7 6 5 4"},
                                                        {18, "7 6 5 4"},
                                                        {19, "6 5 4"},
                                                        {20, "5 4"},
                                                        {21, "4"},
                                                        {22, ""}};
    RecordedUpgrades upgrades;
    for (int32_t version = -1; version <= 25; ++version)
    {
        // The number is also the style's name, so every version can be found again in the one
        // library that collects them.
        const std::wstring number = std::to_wstring(version);
        FWxStylesCollection& library = LibraryStyles(kDefaults);
        ASSERT_TRUE(library
                        .LoadStyles(Xml(L"<ObjectDefaults Version='" + number + L"'><Style><Name Language='1033'>" +
                                        number + L"</Name></Style></ObjectDefaults>"),
                                    false)
                        .IsSuccess());

        // The repairs always follow the upgrades: version 18 gives "7 6 5 4" and then "12". At
        // version 22 the first part is empty, so no space may be put in front of "12".
        const std::string cascade = std::prev(fromVersion.upper_bound(version))->second;
        const std::string repairs = version < 17 ? "11 12" : version < 25 ? "12" : "";
        EXPECT_EQ(upgrades.Take(), cascade + (cascade.empty() ? "" : " ") + repairs) << version;
        // The file holds no entries, so these six are added by the upgrade. They are the sketch
        // kinds that the next test lists.
        EXPECT_EQ(dynamic_cast<Defaults*>(library.FindOwnStyle(number))->ObjectDefaultsEntries(),
                  version == 1 || version == 2 ? 6u : 0u);
    }
}

TEST_F(ObjectDefaultsTest, TheSketchEnvironmentsStartOutLikeSketchesEvenWithoutTheHost)
{
    DMe::StaticInterfaceSet()->Remove<IFxObjectStyleSupportStatic>();
    AddLayer(L"Lines", Library().GetSegment());
    AddLayer(L"Words", Library().GetSegment());
    AddToLibrary(L"Label");
    const std::wstring label = Reference(L"ObjectStyle", L"Text", L"Label");
    // Both entries refer to "Label", but the added geometry entries below come out without an
    // object style, while the text entries keep it.
    const DMeOwned<Defaults> read = Read(EntryXml(L"SketchGeometry", Reference(L"Layer", L"Layers", L"Lines") + label) +
                                             EntryXml(L"SketchText", Reference(L"Layer", L"Layers", L"Words") + label),
                                         2);
    // The loop dereferences entries 2 to 7, so the test must stop here if the list is shorter.
    ASSERT_THAT(KindsIn(*read), ElementsAre("SketchGeometry", "SketchText", "UserDefinedSymbolSketchGeometry",
                                            "UserDefinedSymbolSketchText", "BorderSketchGeometry", "BorderSketchText",
                                            "TitleBlockSketchGeometry", "TitleBlockSketchText"));
    for (uint32_t i = 2; i < 8; ++i)
    {
        const Entry& entry = *read->ObjectDefaultsEntry(i);
        // The added entries come in pairs of geometry and text, so the odd indexes are text.
        const bool isText = i % 2 == 1;
        EXPECT_EQ(NameOf(entry.Layer()), isText ? L"Words" : L"Lines");
        EXPECT_EQ(NameOf(entry.ObjectStyle()), isText ? L"Label" : L"");
        EXPECT_EQ(entry.Category(), isText ? 18u : 2u);
        EXPECT_EQ(entry.VisibleName().TranslatorInternalName(), entry.InternalName());
    }
}

TEST_F(ObjectDefaultsTest, AnEntryThatADamagedDocumentListsTwiceHasOneOwner)
{
    Entry* entry = AddEntry(*AddDefaults(L"A"), "Edge", AddLayer(L"Thin"));
    AddDefaults(L"B");
    // Both styles are written with the same list: the entry, the style itself, and the entry
    // again. The style is not an entry and reads as null. The entry goes to "A", which is read
    // with it once, and its repeats are dropped, so "A" has "Edge" and a null and "B" just a null.
    m_stored.Version<Defaults>(25, [&](DMeStream& stream, const Defaults& style) {
        WriteVector(stream, std::vector<const DMeVMeta*>{entry, &style, entry});
    });
    ReopenAsStored();
    EXPECT_THAT(KindsIn(*FindDefaults(L"A")), ElementsAre("Edge", "null"));
    EXPECT_THAT(KindsIn(*FindDefaults(L"B")), ElementsAre("null"));
    // Copying, comparing and deleting have to cope with the null entry. With two owners, the
    // deletions would destroy the entry twice and give back its layer use twice.
    EXPECT_TRUE(AreEqual(Library().CopyStyle(FindDefaults(L"A")).GetTarget(), FindDefaults(L"A")));
    EXPECT_TRUE(FindDefaults(L"A")->Delete() && FindDefaults(L"B")->Delete());
    EXPECT_EQ(FindLayer(L"Thin")->GetUseCount(), 0);
}

} // namespace
