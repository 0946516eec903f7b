/*
 * Checks that documents stored in earlier layouts load into the current form, with names, defaults
 * and use counts repaired where needed. The Store functions only register writers, for a class and
 * a version, in m_stored; ReopenAsStored hands them over, and they run when the document is
 * written. Fixture state and settings that a writer reads must therefore be set before the
 * reopening. Each writer has to put out its fields in exactly the order of its version, because
 * the stream is read back by position.
 */
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "platform/database/DMeValueData.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/StoredForms.h"
#include "tests/support/StylesTest.h"

using testing::ElementsAre;

namespace
{

// Some writers choose a shorter layout when the settings hold this version.
constexpr HNxVersionInfo kEarlyRelease{9, 0, 0, 60};
// Early layouts identify a kind of style by number instead of by name: collections of version 0
// and managers before version 3.
constexpr uint32_t kTextKindNumber = 7;

/// Writes the styles framework's classes as earlier releases did.
class StoredStylesTest : public StylesTest
{
protected:
    using Entries = std::map<std::wstring, FWxStyle*>;

    void StoreStylesAs(uint16_t version)
    {
        // Styles of versions 1 and 2 nest these texts in their language map, so the layout of the
        // texts is fixed along with that of the style.
        m_stored.Version<KQxNameDesc>(
            0, [](DMeStream& stream, const KQxNameDesc& texts) { stream.Write(texts.name, texts.description); });
        // The release is checked when the style is written, not when the writer is registered.
        m_stored.Version<FWxStyle>(version, [=, this](DMeStream& stream, const FWxStyle& style) {
            if (version == 0)
            {
                // This layout counts one user more than the current one: a count of 4 is stored as
                // 5 and must load as 4. It has no description, default flag or purge policy, so
                // those come back with their initial values.
                stream.Write(style.GetUseCount() + 1, style.GetStyleName(), style.GetStyleEditFlag(),
                             style.GetOwningCollection());
            }
            else if (version < 3)
                WriteWithLanguages(stream, style, version == 1 && IsEarlyRelease());
            else
                WriteWithShortCount(stream, style);
        });
    }

    /// @param entries stands for the text collection's own.
    void StoreCollectionsAs(uint16_t version, std::optional<Entries> entries = {}, std::string name = kText)
    {
        // Captures copies, since the writer runs long after this function has returned.
        m_stored.Version<FWxStylesCollection>(version, [=](DMeStream& stream, const FWxStylesCollection& collection) {
            // Absent entries mean the collection's own styles, while an empty map means a
            // collection that lists nothing.
            Entries styles = entries.value_or(Entries());
            FWxStyle* defaultStyle = nullptr;
            for (FWxStyle* style : collection.GetOwnStyles())
            {
                if (!entries)
                    styles[style->GetStyleName()] = style;
                // The own styles are walked even when entries are given, because the default is
                // stored beside the map and not in it.
                if (style->IsDefault())
                    defaultStyle = style;
            }
            WriteCollection(stream, version, name, styles, defaultStyle, collection.GetStylesManager());
        });
    }

    void StoreManagerAs(uint16_t version, std::string key = kText)
    {
        m_stored.Version<KQxLocalStylesManager>(version, [=, this](DMeStream& stream, const auto& manager) {
            // Asked for without creating it, so a test that needs the collection has to touch it
            // first. The key it is stored under may be another one, such as "Rendering".
            const DMeRef<FWxStylesCollection> styles = manager.GetLocalStylesCollection(kText, {}, false);
            if (version < 3)
                WriteMap(stream, std::map{std::pair(kTextKindNumber, styles)});
            else
                WriteMap(stream, std::map{std::pair(key, styles)});
            WriteManagerSettings(stream, version, manager);
        });
    }

    // The exchange leaves m_stored empty, so a later plain Reopen uses the current layout and the
    // next round of a loop starts without old writers.
    void ReopenAsStored() { Reopen(m_document, std::exchange(m_stored, {})); }

    // Walks the objects instead of the collections, and so also finds orphans, the styles that no
    // collection lists.
    std::vector<std::wstring> StylesInSegments() const
    {
        Names names;
        for (const DMeSegment* segment : m_document->Database().Segments())
        {
            for (const DMeVMeta* object : segment->Objects())
            {
                if (const auto* style = dynamic_cast<const FWxStyle*>(object))
                    names.push_back(style->GetStyleName());
            }
        }
        return names;
    }

    StoredAs m_stored;
    // When false, the language map is written empty and the style has no name at all. It matters
    // for versions 1 and 2.
    bool m_storesLanguages = true;

private:
    static bool IsEarlyRelease() { return HNx::Settings().version == kEarlyRelease; }

    // The short form leaves out the purge policy and the internal name, so the loaded style has to
    // get its internal name from its name.
    void WriteWithLanguages(DMeStream& stream, const FWxStyle& style, bool isShortForm) const
    {
        stream.Write(style.IsDefault(), style.GetUseCount(), style.GetStyleEditFlag(), uint32_t{2});
        if (!isShortForm)
            stream.Write(style.GetPurgePolicy());
        stream.Write(style.GetOwningCollection());
        std::map<LANGID, KQxNameDesc> languages;
        // There is no entry for 1033. The tests expect the texts of 1040, which the ordered map
        // puts first, and never the "No" of 1041.
        if (m_storesLanguages)
            languages = {{1040, {style.GetStyleName(), style.GetStyleDescription(), {}}}, {1041, {L"No", L"No", {}}}};
        WriteMap(stream, languages);
        stream.Write(uint32_t{99});
        if (!isShortForm)
            stream.Write(style.GetInteralStyleName());
    }

    static void WriteWithShortCount(DMeStream& stream, const FWxStyle& style)
    {
        // The count is cut to 16 bits with a sign, so 0xFFFF is stored as -1.
        stream.Write(style.IsDefault(), static_cast<int16_t>(style.GetUseCount()), style.GetStyleEditFlag(),
                     uint32_t{2}, style.GetPurgePolicy(), style.GetOwningCollection(), style.GetStyleName(),
                     style.GetStyleDescription(), uint16_t{9}, style.GetInteralStyleName());
    }

    static void WriteCollection(DMeStream& stream, uint16_t version, const std::string& name, const Entries& styles,
                                FWxStyle* defaultStyle, const DMeRef<KQxStylesManager>& manager)
    {
        // Version 0 has no place for the name, so the name argument is ignored and the number
        // alone decides the kind.
        if (version == 0)
            stream.Write(kTextKindNumber, std::wstring(L"Unused"));
        else
            stream.Write(name);
        // The order changes with version 2: before it come the map, the manager and the default;
        // from then on the default, the manager and the map. The older layouts end here without a
        // language.
        if (version < 2)
        {
            WriteMap(stream, std::map<std::wstring, DMeRef<FWxStyle>>(styles.begin(), styles.end()));
            return stream.Write(manager, DMeRef<FWxStyle>(defaultStyle));
        }
        stream.Write(defaultStyle, manager);
        WriteMap(stream, styles);
        // The early release stored the language in its own type; other writers widen it to 32
        // bits. A reader that mixed them up would lose its place in the stream.
        if (version == 2 && IsEarlyRelease())
            stream.Write(kEnglish);
        else
            stream.Write(uint32_t{kEnglish});
        if (version == 5)
            stream.Write(std::wstring());
    }

    void WriteManagerSettings(DMeStream& stream, uint16_t version, const KQxLocalStylesManager& manager) const
    {
        // These literals differ from the 7.0 and 8.0 that the test sets on the manager, so a
        // loaded value shows which part of the stream it came from.
        if (version >= 1 && version < 8)
            DMeSaveData(stream, KrGeVector3d{2.0, 0.0, 0.0});
        if (version >= 2 && version < 8)
            DMeSaveData(stream, KrGeVector3d{0.0, 0.0, 3.0});
        if (version >= 5)
        {
            DMeSegment* model = m_document->ModelSegment();
            WriteMap(stream, std::map{std::pair(model->Guid(), Manager().GetOutgoingStyleRefsForSegment(model))});
        }
        // Only these two versions store the compass angle and the front and up views one by one.
        // The front is a zero vector, and the test expects the default front to remain in its
        // place.
        if (version == 6 || version == 7)
        {
            stream.Write(true, 0.25f);
            DMeSaveData(stream, KrGeVector3d{});
            DMeSaveData(stream, KrGeVector3d{1.0, 0.0, 0.0});
        }
        KQxViewOrientation view;
        manager.GetHomeView(view);
        // Version 7 stores the view as well as the single values, and the test expects the single
        // ones to win: 2.0, 3.0 and 0.25. From version 8 the view is the only source.
        if (version >= 7)
            WriteEmbedded(stream, view);
        if (version >= 9)
            WriteEmbedded(stream, manager.GetSceneOptions());
    }
};

TEST_F(StoredStylesTest, ADocumentComesBackWithItsNamesItsDefaultAndItsCounts)
{
    const auto note = Manager().CopyStyle(AddToLibrary(L"Note")).As<SampleStyle>();
    note->SetStyleDescription(L"Small");
    note->SetPurgePolicy(FWxStyle::PurgePolicy::kManual);
    note->SetSize(2.0);
    // Differs from "Note" in case alone, which counts as a clash and gives NOTE-1. The next name
    // loses its leading space, and its control character becomes an underscore.
    AddToDocument(L"NOTE");
    DocumentStyles().SetDefaultStyle(AddToDocument(L" Dirty\x01"));
    AddToDocument(L"Iso", 1.0, kDimension)->SetSubStyle(note);
    Annotate(note);
    Annotate(note);
    Manager().SetCompassAngle(0.5f);
    Reopen(m_document);

    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Dirty_", L"Note", L"NOTE-1"));
    EXPECT_EQ(DocumentStyles().GetDefaultStyle().GetTarget(), Find(L"Dirty_"));
    EXPECT_EQ(Find(L"Dirty_")->GetUseCount(), 1);
    EXPECT_EQ(Find(L"NOTE-1")->GetInteralStyleName(), L"1:NOTE-1");
    const SampleStyle& loaded = *Find(L"Note");
    // One use by the substyle and two by the annotations. The model segment's own record below
    // counts just the annotations, hence 2 there.
    EXPECT_EQ(loaded.GetUseCount(), 3);
    EXPECT_EQ(loaded.GetStyleDescription(), L"Small");
    EXPECT_EQ(loaded.GetPurgePolicy(), FWxStyle::PurgePolicy::kManual);
    EXPECT_EQ(loaded.GetUpdatesCounter(), 0u);
    EXPECT_TRUE(loaded.IsCached());
    EXPECT_EQ(Manager().GetCompassAngle(), 0.5f);
    EXPECT_THAT(Manager().GetOutgoingStyleRefsForSegment(m_document->ModelSegment())->GetMapRef(),
                ElementsAre(testing::Pair(DMeRef<FWxStyle>(&loaded), 2)));
}

TEST_F(StoredStylesTest, ADamagedCollectionIsRepaired)
{
    SampleStyle* twice = AddToDocument(L"Twice");
    SampleStyle* dirty = AddToDocument(L"Dirty");
    SampleStyle* listedOrphan = NewStyle(L"Listed");
    NewStyle(L"Alias");
    // One style stands under two keys and stays once, as Alias, the key that sorts first. The
    // unlisted style of that name has to give way as Alias-1. The null entry disappears, and the
    // tab is removed from the key.
    StoreCollectionsAs(
        5,
        Entries{
            {L"Alias", twice}, {L"Twice", twice}, {L"Gone", nullptr}, {L"Dirty\t", dirty}, {L"Listed", listedOrphan}});
    ReopenAsStored();

    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Alias", L"Alias-1", L"Dirty", L"Listed"));
    EXPECT_EQ(Dumped(*Find(L"Alias"), L"DupliateStyle"), L"2");
    EXPECT_TRUE(Find(L"Listed")->IsCached());
}

TEST_F(StoredStylesTest, AGermanDocumentIsTranslatedUpdatedPurgedAndSavedInEnglish)
{
    KQxGlobalStylesManager::DrawingManager_DisableGlobalStyles(false);
    const std::wstring path = m_folder.Path(L"German.kqd");
    // The running language and the current locale are process-wide, so the German session must not
    // leave them behind in this process.
    InAnotherProcess([&] {
        HNx::Settings().runningLanguage = kGerman;
        // Zero makes the locale be fetched anew, after the language has changed.
        FWxStylesCollection::c_CurrentLocale = 0;
        AddToDocument(L"Eigen")->SetStyleDescription(L"\u00DCberschriften von Ansichten");
        AddToDocument(L"Title");
        Manager().CacheAllStylesInCollection(kText);
        Find(L"Anmerkung")->SetSize(2.0);
        Annotate(Find(L"Anmerkung"));
        ASSERT_TRUE(m_document->Save(path).IsSuccess());
    });

    // The document is the first to need the running language and the library's file.
    ASSERT_THAT(Library().GetAllCollections(), testing::IsEmpty());
    const ScopedValue fetchedAgain(FWxStylesCollection::c_CurrentLocale, 0);
    m_document = SampleDocument::Open(path);
    // The library's German names become English, so its Title meets the Title that the document
    // added itself. The document's own style is the one that becomes Title-1.
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Eigen", L"Label", L"Note", L"Title", L"Title-1"));
    EXPECT_EQ(Find(L"Note")->GetStyleDescription(), L"Running text on the sheet");
    EXPECT_EQ(Find(L"Eigen")->GetStyleDescription(), L"Headings of views");
    EXPECT_EQ(Dumped(DocumentStyles(), L"TranslationLocale"), L"1031");
    EXPECT_EQ(Dumped(DocumentStyles(), L"CollectionLocale"), L"1033");

    DMeVector<FWxStyle*> updated;
    Manager().UpdateStyles(updated, false, KQxLocalStylesManager::VeltrinBasedStypeUpdateOption::kFromOwnLibrary);
    // Note alone was altered, to a size of 2.0, so it is the one style that differs from the
    // library.
    EXPECT_THAT(updated, ElementsAre(Find(L"Note")));
    // After the update, Note equals the library's style too, but the annotation uses it, so only
    // Label and Title are removed.
    EXPECT_TRUE(Manager().PurgeStyles(KQxLocalStylesManager::PurgeType::kEqualToLibrary, true, nullptr, true));
    Reopen(m_document);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Eigen", L"Note", L"Title-1"));
    EXPECT_EQ(Find(L"Note")->Size(), 0.35);
    EXPECT_EQ(Dumped(DocumentStyles(), L"TranslationLocale"), L"1033");
}

TEST_F(StoredStylesTest, ReadsEveryStoredVersionOfAStyle)
{
    for (uint16_t version = 0; version < 5; ++version)
    {
        SCOPED_TRACE(version);
        m_document = SampleDocument::Create();
        SampleStyle* style = AddToDocument(L"First name");
        // The rename leaves the internal name at "First name". Versions that store the internal
        // name can thus be told from version 0, which has to build it from the current name.
        DocumentStyles().RenameStyle(L"First name", L"Note");
        style->SetStyleDescription(L"Small");
        style->SetPurgePolicy(FWxStyle::PurgePolicy::kManual);
        style->ForceUseCount(4);
        StoreStylesAs(version);
        ReopenAsStored();

        const SampleStyle& loaded = *Find(L"Note");
        EXPECT_EQ(loaded.GetUseCount(), 4);
        EXPECT_EQ(loaded.GetInteralStyleName(), version == 0 ? L"1:Note\n" : L"1:First name\n");
        EXPECT_EQ(loaded.GetStyleDescription(), version == 0 ? L"" : L"Small");
        EXPECT_EQ(Dumped(loaded, L"UpdatePolicy"), version == 0 ? L"Prompt" : L"Always");
        EXPECT_EQ(Dumped(loaded, L"PurgePolicy"), version == 0 ? L"Automatic" : L"Manual");
        EXPECT_EQ(Dumped(loaded, L"SourceUpdates"), L"0");
        EXPECT_EQ(loaded.GetLanguageMapConst(), nullptr);
    }
}

TEST_F(StoredStylesTest, AnEarlyReleaseStoredLess)
{
    // Set before the reopening because the writers ask for it then. Style version 1 and collection
    // version 2 are the two layouts that depend on it.
    HNx::Settings().version = kEarlyRelease;
    AddToDocument(L"Listed");
    // The annotation gives the orphan a user; unused orphans of such old documents are dropped.
    Annotate(NewStyle(L"Orphan"));
    StoreStylesAs(1);
    StoreCollectionsAs(2);
    ReopenAsStored();
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Listed", L"Orphan"));
    EXPECT_EQ(Find(L"Orphan")->GetInteralStyleName(), L"1:Orphan\n");
}

TEST_F(StoredStylesTest, AStyleStoredWithoutAnyLanguageIsUnnamed)
{
    Annotate(NewStyle(L"Lost"));
    m_storesLanguages = false;
    StoreStylesAs(2);
    ReopenAsStored();
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Unnamed Style"));
}

TEST_F(StoredStylesTest, AWrappedCountIsRebuiltFromTheUsers)
{
    // The collection and the first user are restored before the style, the annotation after it.
    SampleStyle* user = AddToDocument(L"User");
    SampleStyle* style = AddToDocument(L"Note");
    user->SetSubStyle(style);
    DocumentStyles().SetDefaultStyle(style);
    Annotate(style);
    // Stored as -1, which cannot be a count. The rebuilt value is 3: the collection's default, the
    // substyle and the annotation.
    style->ForceUseCount(0xFFFF);
    StoreStylesAs(4);
    ReopenAsStored();
    EXPECT_TRUE(Find(L"Note")->UseCountRecalculated());
    EXPECT_EQ(Find(L"Note")->GetUseCount(), 3);
}

TEST_F(StoredStylesTest, EarlyAppearancesHaveTheirNamesWhenTheirCollectionAsksForThem)
{
    for (const wchar_t* name : {L"Oak", L"Red Plastic"})
        Manager().CopyStyle(LibraryStyles("Colors").FindOwnStyle(name));
    StoreStylesAs(2);
    // A version 2 collection called "Rendering" loads as "Colors", and its version 2 styles have
    // their names only inside the language map. Both conversions meet in this load.
    StoreCollectionsAs(2, {}, "Rendering");
    ReopenAsStored();
    EXPECT_THAT(NamesIn(DocumentStyles("Colors")), ElementsAre(L"Oak", L"Red Plastic"));
}

TEST_F(StoredStylesTest, AStyleThatItsCollectionHasForgottenIsListedAgainFromAnySegment)
{
    AddToDocument(L"Primary");
    // Placed in the model's segment to show that the search for unlisted styles does not stop at
    // the segment the document's styles normally use.
    DocumentStyles().AddStyle(new (m_document->ModelSegment()) SampleStyle(kText, L"Model"));
    StoreStylesAs(4);
    StoreCollectionsAs(4, Entries());
    ReopenAsStored();
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Model", L"Primary"));
}

TEST_F(StoredStylesTest, ReadsEveryStoredVersionOfACollection)
{
    // "Rendering" is renamed below version 3 and "ViewAnnotationStyle" at version 3, while version
    // 4 keeps its name. Version 0 stores a number, so its stored name plays no part.
    const std::tuple<uint16_t, const char*, const char*> cases[] = {{0, "", "Text"},
                                                                    {1, "Rendering", "Colors"},
                                                                    {2, "Rendering", "Colors"},
                                                                    {3, "Rendering", "Rendering"},
                                                                    {3, "ViewAnnotationStyle", "ViewAnnotation"},
                                                                    {4, "ViewAnnotationStyle", "ViewAnnotationStyle"}};
    for (const auto& [version, storedName, name] : cases)
    {
        SCOPED_TRACE(version);
        m_document = SampleDocument::Create();
        AddToDocument(L"A");
        DocumentStyles().SetDefaultStyle(AddToDocument(L"B"));
        StoreCollectionsAs(version, {}, storedName);
        ReopenAsStored();
        // The manager still keeps the collection under the text key, so DocumentStyles finds it
        // although its internal name has changed.
        EXPECT_EQ(DocumentStyles().GetInternalName(), name);
        EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"A", L"B"));
        EXPECT_EQ(DocumentStyles().GetDefaultStyle().GetTarget(), Find(L"B"));
        // Versions 0 and 1 store no language, so there is none to report.
        EXPECT_EQ(Dumped(DocumentStyles(), L"TranslationLocale"), version < 2 ? L"0" : L"1033");
    }
}

TEST_F(StoredStylesTest, ReadsEveryStoredVersionOfTheManager)
{
    // Applies to managers that are migrated: versions below 10 take it over, while version 10
    // keeps what was stored.
    KQxSceneOptions::SetUseEnhancedMeshesOnMigrate(true);
    const KrGeVector3d defaultFront = Manager().GetFrontView();
    for (uint16_t version = 0; version < 11; ++version)
    {
        SCOPED_TRACE(version);
        m_document = SampleDocument::Create();
        Annotate(AddToDocument(L"Note"));
        Manager().SetDefaultIso({7.0, 0.0, 0.0});
        Manager().SetDefaultIsoUpVec({0.0, 0.0, 8.0});
        Manager().SetCompassAngle(0.5f);
        Manager().SetSceneOptionsGroundPlane(2.5, 44);
        StoreManagerAs(version);
        ReopenAsStored();

        EXPECT_NE(Find(L"Note"), nullptr);
        EXPECT_EQ(Manager().GetOutgoingStyleRefsForSegment(m_document->ModelSegment())->GetMapRef().size(),
                  version < 5 ? 0u : 1u);
        // Three sources in turn: the default 1.0 while nothing is stored, the single value 2.0 up
        // to version 7, and then the 7.0 set above, which comes with the view.
        EXPECT_EQ(Manager().GetDefaultIso().x, version < 1 ? 1.0 : version < 8 ? 2.0 : 7.0);
        EXPECT_EQ(Manager().GetDefaultIsoUpVec().z, version < 2 ? 0.0 : version < 8 ? 3.0 : 8.0);
        EXPECT_EQ(Manager().GetCompassAngle(), version < 6 ? 0.0f : version < 8 ? 0.25f : 0.5f);
        EXPECT_EQ(Manager().GetFrontView().z, defaultFront.z);
        EXPECT_EQ(Manager().GetUpView().x, version == 6 || version == 7 ? 1.0 : 0.0);
        EXPECT_EQ(Manager().GetSceneOptions().GetGroundPlaneMajor() == 44, version >= 9);
        EXPECT_EQ(Manager().GetSceneOptions().GetUseEnhancedMeshes(), version < 10);
    }
}

TEST_F(StoredStylesTest, OnlyTheThirdManagerRenamesItsRenderingKey)
{
    for (const uint16_t version : {3, 4})
    {
        m_document = SampleDocument::Create();
        // Called for its effect of creating the text collection, since the writer does not create
        // one.
        DocumentStyles();
        StoreManagerAs(version, "Rendering");
        ReopenAsStored();
        EXPECT_EQ(Manager().GetLocalStylesCollection("Colors", {}, false) != nullptr, version == 3);
        EXPECT_EQ(Manager().GetLocalStylesCollection("Rendering", {}, false) != nullptr, version == 4);
    }
}

// The parameter holds the collection's version first and the style's second.
class OldDocumentTest : public StoredStylesTest, public testing::WithParamInterface<std::pair<uint16_t, uint16_t>>
{
protected:
    /// Orphans of every sort, clashing names, and a style that lies in the model.
    void StoreOldDocument()
    {
        SampleStyle* bolt = AddToDocument(L"Bolt");
        SampleStyle* clash = AddToDocument(L"Clash");
        auto* misplaced = new (m_document->ModelSegment()) SampleStyle(kText, L"Misplaced");
        DocumentStyles().AddStyle(misplaced);
        DocumentStyles().SetDefaultStyle(bolt);

        // Clashes with "Bolt" in all but case and is listed under a key that is not its name.
        // After migration it is called bolt-2, so its own name counts, not the key.
        SampleStyle* usedOrphan = NewStyle(L"bolt");
        Annotate(usedOrphan);
        SampleStyle* chainEnd = NewStyle(L"Chain end");
        // Nothing uses the start, and the start alone uses the end, so once the start is dropped
        // the end has no user left either.
        NewStyle(L"Chain start")->SetSubStyle(chainEnd);
        SampleStyle* ping = NewStyle(L"Ping");
        SampleStyle* pong = NewStyle(L"Pong");
        // The two use each other, so neither count reaches zero and both survive although nothing
        // else needs them.
        ping->SetSubStyle(pong);
        pong->SetSubStyle(ping);

        StoreManagerAs(0);
        StoreCollectionsAs(GetParam().first, Entries{{L"Bolt", bolt},
                                                     {L"Bolt\t", clash},
                                                     {L"Misplaced", misplaced},
                                                     {L"Orphan", usedOrphan},
                                                     {L"Gone", nullptr}});
        StoreStylesAs(GetParam().second);
    }
};

TEST_P(OldDocumentTest, IsMigratedOnceAndKeepsItsStyles)
{
    StoreOldDocument();
    ReopenAsStored();
    // The second pass loads a document already saved in the current layout. Names such as Bolt-1
    // must not be changed again.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Bolt", L"Bolt-1", L"bolt-2", L"Ping", L"Pong"));
        // The dropped styles must be gone from the segments too, not merely from the collection.
        EXPECT_THAT(StylesInSegments(), testing::UnorderedElementsAreArray(NamesIn(DocumentStyles())));
        EXPECT_EQ(DocumentStyles().GetDefaultStyle().GetTarget(), Find(L"Bolt"));
        EXPECT_TRUE(Find(L"Bolt")->IsDefault());
        EXPECT_EQ(Find(L"bolt-2")->GetUseCount(), 1);
        Reopen(m_document);
    }
}

TEST_P(OldDocumentTest, KeepsItsOrphansInTheServerMode)
{
    StoreOldDocument();
    // Set after the document is built, so that it affects the loading alone.
    HNx::Settings().apiOnly = true;
    ReopenAsStored();
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Bolt", L"Bolt-1", L"Misplaced"));
    // All eight styles still lie in the segments: the three listed ones, the used orphan, both of
    // the chain, Ping and Pong.
    EXPECT_EQ(StylesInSegments().size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(CollectionAndStyleVersions, OldDocumentTest,
                         testing::Values(std::pair(0, 0), std::pair(1, 1), std::pair(1, 2)));

TEST_F(StoredStylesTest, AMisplacedStyleLeavesItsCollectionBeforeItIsDestroyed)
{
    for (const uint16_t version : {3, 4})
    {
        m_document = SampleDocument::Create();
        auto* misplaced = new (m_document->ModelSegment()) SampleStyle(kText, L"Misplaced");
        // The style carries the default flag without having been added to its collection. Version
        // 3 destroys it because it lies in the model, so the collection must let go of its default
        // as well; version 4 keeps and lists it.
        misplaced->SetDefault(true);
        StoreStylesAs(version);
        ReopenAsStored();
        EXPECT_EQ(DocumentStyles().GetStylesCount(), version == 3 ? 0u : 1u);
        EXPECT_EQ(DocumentStyles().GetDefaultStyle().IsSet(), version == 4);
    }
}

} // namespace
