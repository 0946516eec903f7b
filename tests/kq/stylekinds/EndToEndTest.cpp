/*
 * Takes styles through whole journeys: from library files into a drawing, out through an exported
 * file into another drawing, back into the library, and from an early stored form into the present
 * one. The helpers act on m_document as it is when they are called, so after a reload or an
 * exchange they look at the new document. UseCounts condenses a document's styles into a map from
 * name to count, which the tests compare before and after a step. StoreAsEarlyDrawing must be
 * called before ReopenAsStored, since it sets up what that call writes.
 */
#include "host/model/SampleObject.h"
#include "host/styles/SampleStandard.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "tests/kq/stylekinds/StoredSettings.h"
#include "tests/kq/stylekinds/StyleKindsFixture.h"

using testing::ElementsAre;

namespace
{

class EndToEndTest : public StyleKindsTest
{
protected:
    /// Gives the model one object, of that kind, under the document's default standard.
    void Draw(const std::string& kind, const DMeRef<Layer>& layer = nullptr) const
    {
        // The object becomes the root of the model segment, which is where Drawn looks for it.
        DMeSegment* model = m_document->ModelSegment();
        auto* object = new (model) SampleObject(L"Drawn");
        // With a null layer and no object style of its own, the object has to take both from the
        // defaults entry for its kind. A layer given here goes before the one of the entry.
        object->AddChild(new (model) KQxObjectStyleRef(nullptr, kind, layer, nullptr));
        model->SetRoot(object);
    }

    const KQxObjectStyleRef& Drawn() const
    {
        // The object is looked up from the root at each call, so this also works after a reload.
        // The cast to a reference throws if the first child is of another type.
        const auto object = m_document->ModelSegment()->GetRoot().As<SampleObject>();
        return dynamic_cast<const KQxObjectStyleRef&>(*object->Children().at(0));
    }

    void AddStandard(Defaults* defaults) const
    {
        Enter(new (m_document->PrimarySegment()) SampleStandard(L"Own", FWxStyle::ModDel, defaults));
    }

    std::map<std::wstring, int32_t> UseCounts() const
    {
        // The key is the name alone. If two collections held styles of the same name, the one
        // visited last would hide the other, so the tests give their styles distinct names.
        std::map<std::wstring, int32_t> counts;
        for (const FWxStylesCollection* collection : Manager().GetAllCollections())
        {
            for (const FWxStyle* style : collection->GetOwnStyles())
                counts[style->GetStyleName()] = style->GetUseCount();
        }
        return counts;
    }

    /// Has the next ReopenAsStored write a drawing of an early release.
    void StoreAsEarlyDrawing()
    {
        // The lambda runs when the document is stored, not here, so it writes the collections that
        // exist at that time. The order of the writes is the layout of the record: collections,
        // outgoing references by segment, view, scene options.
        m_stored.Version<KQxLocalStylesManager>(9, [this](DMeStream& stream, const KQxLocalStylesManager&) {
            std::map<std::string, DMeRef<FWxStylesCollection>> collections;
            for (const FWxStylesCollection* collection : Manager().GetAllCollections())
                collections[collection->GetInternalName()] = collection;
            DMeSegment* model = m_document->ModelSegment();
            WriteMap(stream, collections);
            // The map has a single entry: the references that leave the model segment, under that
            // segment's id.
            WriteMap(stream, std::map{std::pair(model->Guid(), Manager().GetOutgoingStyleRefsForSegment(model))});
            WriteEmbedded(stream, KQxViewOrientation());
            WriteEmbedded(stream, KQxSceneOptions());
        });
        // These calls set the stored form of the parts nested in the manager's record and of the
        // layers and defaults, so that the whole drawing is of an early form and not just the
        // manager.
        StoreSceneOptionsAs(m_stored, 3);
        StoreViewAs(m_stored, 1, 0, {1, 0, 0}, {0, 0, 1});
        StoreLayersAs(1);
        StoreDefaultsAs(2);
        StorePlainEntryNames();
    }
};

TEST_F(EndToEndTest, OlderObjectDefaultsGoFromTheLibraryIntoADrawingAndSurviveAReloadAndAPurge)
{
    // The first layer is given by its German name, language 1031, and the counts below expect it
    // as Axes. The file has two entries; the four further kinds expected below come from the
    // migration and follow those two in order.
    m_folder.Write(L"DesignData/Styles/ObjectDefaults.xml", R"(
        <ObjectDefaults Version="18"><Style><Name Language="1033">General</Name>
          <ObjectDefaultsEntry InternalName="CenterLine">
            <SubStyle Type="Layer" Language="1031" Collection="Layers">Achsen</SubStyle>
          </ObjectDefaultsEntry>
          <ObjectDefaultsEntry InternalName="LinearDimension">
            <SubStyle Type="Layer" Language="1033" Collection="Layers">Annotations</SubStyle>
            <SubStyle Type="ObjectStyle" Language="1033" Collection="Dimension">Inch</SubStyle>
          </ObjectDefaultsEntry>
        </Style></ObjectDefaults>)");
    UseLibraryFiles();
    AddStandard(dynamic_cast<Defaults*>(LibraryStyles(kDefaults).FindOwnStyle(L"General")));
    EXPECT_TRUE(KQxGlobalStylesManager::WillMigrate());
    EXPECT_THAT(KindsIn(*FindDefaults(L"General")), ElementsAre("CenterLine", "LinearDimension", "ChainDimension",
                                                                "SectionCutLine", "RevisionCloud", "EdgeSymbol"));
    // ChainDimension has no entry in the file. The drawn object must still end up on Annotations
    // with Inch, the values that the file gives to LinearDimension.
    Draw("ChainDimension");
    Manager().CacheAllStylesInCollection(kLayers);
    // No style uses Hidden, so its count is 0. Marked as XRef it must outlast the purge at the
    // end, unlike the other unused layers that were cached with it.
    FindLayer(L"Hidden")->XRef(true);

    // Annotations with 4 and Axes with 2 add up to the six entries, which hold one layer each.
    const std::map<std::wstring, int32_t> counts = {{L"Own", 2},  {L"General", 1}, {L"Annotations", 4}, {L"Axes", 2},
                                                    {L"Inch", 2}, {L"Note", 1},    {L"Hidden", 0}};
    // The first pass checks the document in memory, the second the same document after it was
    // stored and loaded.
    for (const bool isReloaded : {false, true})
    {
        if (isReloaded)
            Reopen(m_document);
        EXPECT_EQ(Drawn().Layer().GetTarget(), FindLayer(L"Annotations"));
        EXPECT_EQ(Drawn().Layer()->GetSegment(), m_document->PrimarySegment());
        EXPECT_EQ(Drawn().ObjectStyle().GetTarget(), Find(L"Inch", kDimension));
        // A superset is enough here, because caching the collection also brought in layers that
        // nothing uses. After the purge the match has to be exact.
        EXPECT_THAT(UseCounts(), testing::IsSupersetOf(counts));
    }
    EXPECT_TRUE(Manager().PurgeStyles(KQxLocalStylesManager::PurgeType::kAllUnused, true, nullptr, true));
    EXPECT_EQ(UseCounts(), counts);
    EXPECT_THAT(TakeReportedCodes(), ElementsAre());
}

TEST_F(EndToEndTest, AStandardIsExportedWithItsLayersAndAnEditedLayerReachesTheLibraryFile)
{
    UseLibraryFiles();
    const DMeRef<FWxStyle> standard = Manager().CopyStyle(LibraryStyles("Standard").FindOwnStyle(L"Workshop"));
    // The layer is changed before the export, so the file must carry the document's value and not
    // the one in the library.
    FindLayer(L"Axes")->LineTypeScale(0.1);
    const std::wstring path = m_folder.Path(L"Workshop.xml");
    Manager().ExportStyle({standard}, path);
    // The counts are taken before the exchange, because afterwards UseCounts reads the receiving
    // document.
    const auto sentCounts = UseCounts();

    // The sender stays alive in its own variable for the comparison below, while Manager() now
    // belongs to the new, empty drawing.
    const auto sender = std::exchange(m_document, SampleDocument::Create(UFRxDocumentType::kDrawing));
    ASSERT_TRUE(Manager().ImportStyle(path).IsSuccess());
    // Equal maps also rule out surplus styles in the receiver, which the loop over the sender's
    // styles would not notice.
    EXPECT_EQ(UseCounts(), sentCounts);
    for (const FWxStylesCollection* collection : sender->Get<SampleStyles>().Manager().GetAllCollections())
    {
        for (const FWxStyle* sent : collection->GetOwnStyles())
            EXPECT_TRUE(
                AreEqual(sent, DocumentStyles(collection->GetInternalName()).FindOwnStyle(sent->GetStyleName())));
    }

    Layer* axes = FindLayer(L"Axes");
    axes->Color({0.1f, 0.2f, 0.3f, 1});
    axes->LineThicknessAndPattern(1.0 / 3, 28110);
    // The edits are announced to the dependents first; then the layers must count as out of step
    // with the library.
    axes->UpdateDependents();
    EXPECT_FALSE(DocumentStyles(kLayers).IsInSync());
    {
        // The library already has an Axes layer. The context names it as one to be copied over,
        // and the braces end the context before anything is saved.
        KQxStyleUtil::KQxDeepStyleAssignmentContext overwrite;
        const Names names{L"Axes"};
        overwrite.DeepStyles(&names);
        Library().CopyStyle(axes);
    }
    EXPECT_EQ(KQxGlobalStylesManager::SaveAllCollections(), 5);
    // Unloading empties the library's segment, so the styles compared below have to come from the
    // files just saved and not from memory.
    KQxGlobalStylesManager::Unload();
    EXPECT_EQ(CountEntriesIn(Library().GetSegment()), 0u);
    for (const FWxStylesCollection* collection : Manager().GetAllCollections())
    {
        for (const FWxStyle* style : collection->GetOwnStyles())
            EXPECT_TRUE(
                AreEqual(style, LibraryStyles(collection->GetInternalName()).FindOwnStyle(style->GetStyleName())));
    }
    EXPECT_THAT(TakeReportedCodes(), ElementsAre());
}

TEST_F(EndToEndTest, TheLibrarysHatchPatternsTravelThroughAFileAndUnloadDropsTheUsersOwn)
{
    // The reference is used again after Unload, so this manager has to outlive it and merely drop
    // what the user added.
    KQxHatchPatternManager& library = *Library().GetHatchPatternManager();
    // This is a copy, so it still shows the state before Own was added.
    const KQxHatchPatternManager::Patterns builtIn = library.GetPatterns();
    const std::wstring path = m_folder.Path(L"All.pat");
    KQxHatchPatternManager::Patterns parsed;
    ASSERT_TRUE(library.ExportHatchPatterns(library.GetOfferedHatches(), path));
    ASSERT_TRUE(KQxHatchPatternManager::ParsePatternFile(path, parsed));
    KQxHatchPatternManager other;
    // Replacing is needed for success: a new manager already holds the solid fill, and the file
    // contains its namesake. The others are added in file order and so get the ids they have in
    // the library.
    EXPECT_TRUE(other.AddManagedPatterns(parsed, true));
    ASSERT_EQ(other.GetPatterns().size(), 68u);

    KQxHatchPattern own(L"Own", L"", {KQxHatchPatternLine({}, 45, 1)});
    library.AddManagedPattern(own, false);
    EXPECT_EQ(own.Id(), 68u);
    KQxHatchPatternManager loaded;
    LoadEmbedded(StoreEmbedded(library), loaded);
    // The pattern still carries id 68 from the first manager. Under its new name it is a new
    // pattern to the loaded one, which must give it 69 because the stored Own occupies 68.
    own.Name(L"Next");
    loaded.AddManagedPattern(own, false);
    EXPECT_EQ(own.Id(), 69u);

    KQxGlobalStylesManager::Unload();
    EXPECT_EQ(library.GetPatterns(), builtIn);

    for (uint32_t id = 0; id < 68; ++id)
    {
        // Both sides are compared in their text form, so digits that the file had rounded away
        // make no difference.
        KQxHatchPatternManager::RawPattern sent;
        KQxHatchPatternManager::RawPattern received;
        EXPECT_TRUE(library.GetRawPattern(id, sent) && other.GetRawPattern(id, received));
        EXPECT_EQ(received, sent);
    }
}

TEST_F(EndToEndTest, AnEarlyDrawingIsMigratedOnceAndItsSettingsAreCloned)
{
    Defaults* defaults = AddDefaults(L"D");
    AddEntry(*defaults, "SketchGeometry", AddLayer(L"Lines"));
    AddEntry(*defaults, "HoleTable", nullptr, AddToDocument(L"Inch", 1, kDimension));
    AddStandard(defaults);
    Draw("HoleTable", AddLayer(L"Red"));
    // A wrong count is stored on purpose. The exact counts below show that loading this early form
    // counts the uses anew.
    FindLayer(L"Lines")->ForceUseCount(-3);
    StoreAsEarlyDrawing();
    ReopenAsStored();

    // The host has put every entry, old or new, on the layer of the sketches.
    const Kinds kinds = KindsIn(*FindDefaults(L"D"));
    // Neither kind was added above, so both must come from the migration.
    EXPECT_THAT(kinds, testing::IsSupersetOf({"OverlayView", "EdgeSymbol"}));
    // Red is used by the drawn object itself. Inch ends without a use although the HoleTable entry
    // was given it before storing.
    const std::map<std::wstring, int32_t> counts = {
        {L"Own", 2}, {L"D", 1}, {L"Lines", static_cast<int32_t>(kinds.size())}, {L"Red", 1}, {L"Inch", 0}};
    EXPECT_EQ(UseCounts(), counts);

    // Recording starts after the first load, so an empty record means that the second load
    // upgraded nothing.
    RecordedUpgrades upgrades;
    const bool enhancedMeshes = KQxSceneOptions::GetUseEnhancedMeshesOnMigrate();
    Reopen(m_document);
    EXPECT_EQ(upgrades.Take(), "");
    EXPECT_EQ(UseCounts(), counts);
    EXPECT_EQ(KindsIn(*FindDefaults(L"D")), kinds);
    EXPECT_EQ(FindDefaults(L"D")->ObjectDefaultsEntry("HoleTable")->Name(), L"Old HoleTable");
    // The object's own layer wins over Lines, the layer of the HoleTable entry.
    EXPECT_EQ(NameOf(Drawn().Layer()), L"Red");

    const auto other = SampleDocument::Create();
    DMeCloneCommander commander;
    commander.Add(&Manager());
    // The target segment must be known before CloneObjects runs.
    commander.MapSegment(m_document->PrimarySegment(), other->PrimarySegment());
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());
    const KQxLocalStylesManager& clone = *commander.CloneOf(&Manager());
    KQxSceneOptions scene = StoredSceneOptions(3);
    // This setting is taken from the value in force at the migration and not from the stored
    // options, so it is put into the expected ones.
    scene.SetUseEnhancedMeshes(enhancedMeshes);
    EXPECT_EQ(StoreEmbedded(clone.GetSceneOptions()), StoreEmbedded(scene));
    EXPECT_EQ(clone.GetFrontView(), (KrGeVector3d{1, 0, 0}));
    EXPECT_EQ(clone.GetCompassAngle(), 0.5f);
}

} // namespace
