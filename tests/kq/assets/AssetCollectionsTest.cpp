/*
 * Checks the style collections backed by asset libraries, both those of the libraries and those of
 * a document. Tests put styles into the sample document, edit, save, export or import them, and
 * look at the names, flags and glossiness that result. Documents of earlier releases are produced
 * by storing the collections in an older form. A document is often replaced or reopened midway, so
 * styles are then looked up again by name instead of through pointers taken before. Name mappings
 * are set before the step that is to apply them.
 */
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxMorvelinProject.h"
#include "platform/util/HNxStyleNameMappingHelper.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetDocumentTest.h"
#include "tests/support/StoredForms.h"

using namespace KQxStyleTypes;
using testing::Contains;
using testing::ElementsAre;

namespace
{

constexpr LANGID kGerman = 1031;
constexpr LANGID kEnglish = 1033;

class AssetCollectionsTest : public AssetDocumentTest
{
protected:
    /// Collections in a form from before they had an asset library.
    static StoredAs EarlierCollections(uint16_t version)
    {
        // The lambda is kept in the returned object, so it copies the version.
        return StoredAs().Version<FWxStylesCollection>(version, [=](DMeStream& stream, const auto& collection) {
            std::map<std::wstring, FWxStyle*> styles;
            // Keyed by name, because the older forms store the styles as a map from name to style.
            for (FWxStyle* style : collection.GetOwnStyles())
                styles[style->GetStyleName()] = style;
            const DMeRef<KQxStylesManager> manager = collection.GetStylesManager();

            // The order of the writes is the stored format and has to match what the reader of
            // that version expects. Version 1 has the name, a map of references, the manager and
            // an empty reference, with no language. The later form puts an empty style and the
            // manager before a map of plain pointers and ends with the language id.
            stream.Write(collection.GetInternalName());
            if (version == 1)
            {
                WriteMap(stream, std::map<std::wstring, DMeRef<FWxStyle>>(styles.begin(), styles.end()));
                return stream.Write(manager, DMeRef<FWxStyle>());
            }
            stream.Write(static_cast<FWxStyle*>(nullptr), manager);
            WriteMap(stream, styles);
            stream.Write(FWxStylesCollection::GetCurrentLCID());
        });
    }

    /// "Eiche" and "Kunststoff rot" as in the library, and "Eigen", which is the document's own.
    std::wstring SaveGermanDocument(std::wstring_view name, const DMeStoredTypes& storedTypes)
    {
        const std::wstring path = m_folder.Path(name);
        InAnotherProcess([&] {
            // The language has to be set before the first style is used, since the styles are
            // asked for by their German names.
            HNx::Settings().runningLanguage = kGerman;
            FWxStylesCollection::c_CurrentLocale = 0;
            Use(L"Eiche");
            Use(L"Kunststoff rot");
            // Renaming a library style gives the document a name, description and category that no
            // library knows, so a translation has nothing to replace them with.
            DocumentStyles().RenameStyle(Use(L"Allgemein")->GetStyleName(), L"Eigen");
            Find(L"Eigen")->SetStyleDescription(L"Selbst gemischt");
            Find(L"Eigen")->SetCategory(L"Lacke");
            m_document->Save(path, storedTypes);
        });
        return path;
    }

    std::wstring Migrated(const std::wstring& oldName, EKQxStyleFilter filter = kDocumentOnly) const
    {
        std::wstring name;
        // A failed lookup becomes a text of its own, so that it cannot be mistaken for a migrated
        // name.
        return DocumentStyles().GetMigratedStyleName(oldName, name, filter) ? name : L"(none)";
    }

    static void MapName(std::wstring_view oldName, std::wstring_view newName)
    {
        HNxStyleNameMappingHelper::Get(HNxStyleNameMappingHelper::kAppearance).Add(oldName, kEnglish, newName);
    }
};

TEST_F(AssetCollectionsTest, ALibraryCollectionHasAStyleForEveryPresetOfItsLibrary)
{
    EXPECT_THAT(NamesIn(LibraryStyles()),
                ElementsAre(L"Clear Glass", L"Generic", L"Oak", L"Polished Steel", L"Red Plastic"));
    EXPECT_THAT(NamesIn(LibraryStyles(kMaterials, kWorkshopId)), ElementsAre(L"Brass", L"Bronze", L"Nylon 6"));
    // An unknown library id gives an empty collection, not an error.
    EXPECT_EQ(LibraryStyles(kMaterials, L"Unknown").GetStylesCount(), 0u);

    // The two names differ only in letter case, which counts as a clash, so one of them gets a
    // number. The line feed in the description arrives as a carriage return and a line feed.
    Library(MakeLibrary(L"Twins", LR"(<Asset id="A" schema="GenericSchema" name="Twin" description="One&#10;Two"/>
                                      <Asset id="B" schema="MetalSchema" name="TWIN"/>)"));
    FWxStylesCollection& twins = LibraryStyles(kColors, L"Twins");
    twins.LoadStyles(true);
    EXPECT_THAT(NamesIn(twins), ElementsAre(L"TWIN", L"Twin-1"));
    EXPECT_EQ(twins.FindOwnStyle(L"Twin-1")->GetStyleDescription(), L"One\r\nTwo");
}

TEST_F(AssetCollectionsTest, ASingleAssetIsLoadedUnlessALibraryCollectionHasIt)
{
    FWxStylesCollection& library = LibraryStyles();
    const uint32_t count = library.GetStylesCount();
    // The collection already has this asset as Oak, so only Water is added and the count grows by
    // one.
    library.LoadStyle(L"Wood-001", false);
    library.LoadStyle(L"Water", false);
    EXPECT_EQ(library.GetStylesCount(), count + 1);
    EXPECT_THAT(NamesIn(library), Contains(L"Water"));

    // Three requests for the same asset leave two styles in the document, the second with a number
    // behind its name.
    for (const bool importing : {false, false, true})
        DocumentStyles().LoadStyle(L"Wood-001", importing);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Oak", L"Oak-1"));
}

TEST_F(AssetCollectionsTest, ALanguageIsLoadedFromTheAssetsOnRequest)
{
    FWxStylesCollection& library = LibraryStyles();
    // With an id that no asset has, there is nowhere to take a German name from, and the lookup
    // further down ends in the placeholder name.
    LibraryStyle(L"Generic")->SetVeltrinMaterialId(L"Gone");
    // A translation added by hand takes precedence over the name in the asset, which is
    // "Kunststoff rot".
    LibraryStyle(L"Red Plastic")->AddNameTranslation(kGerman, L"Plaste");

    // The request without loading has to come first: German is not there yet, so the name comes
    // back unchanged. The next call loads the language, and the later ones rely on it.
    EXPECT_EQ(library.TranslateStyleName(L"Eiche", kGerman, kEnglish, false), L"Eiche");
    EXPECT_EQ(library.TranslateStyleName(L"Eiche", kGerman, kEnglish, true), L"Oak");
    EXPECT_EQ(library.TranslateStyleDesc(L"Oiled oak", kEnglish, kGerman), L"Geölte Eiche");
    EXPECT_EQ(library.TranslateStyleCategory(L"Holz", kGerman, kEnglish), L"Wood");
    EXPECT_EQ(LibraryStyle(L"Generic")->GetNameByLanguage(kGerman), L"Unnamed Style");
    EXPECT_EQ(LibraryStyle(L"Red Plastic")->GetNameByLanguage(kGerman), L"Plaste");
}

TEST_F(AssetCollectionsTest, ADocumentOfAnotherLanguageIsTranslatedWhateverItsVersion)
{
    // Both documents are saved before the loop starts: one in the older form and one, with no
    // stored types given, in the current form.
    for (const std::wstring& path :
         {SaveGermanDocument(L"Earlier.kqd", EarlierCollections(4)), SaveGermanDocument(L"Current.kqd", {})})
    {
        // The global styles of the previous pass are dropped, so each document is opened from the
        // same starting point.
        KQxGlobalStylesManager::Unload();
        m_document = SampleDocument::Open(path);
        EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Eigen", L"Oak", L"Red Plastic"));
        EXPECT_EQ(Find(L"Oak")->GetStyleDescription(), L"Oiled oak");
        EXPECT_EQ(Find(L"Oak")->GetCategory(), L"Wood");
        // The document's own style keeps its German texts, as it has no counterpart in the library
        // to translate from.
        EXPECT_EQ(Find(L"Eigen")->GetStyleDescription(), L"Selbst gemischt");
        EXPECT_EQ(Find(L"Eigen")->GetCategory(), L"Lacke");
        // The German name still leads to the style after the translation.
        EXPECT_EQ(Migrated(L"Eiche"), L"Oak");
    }

    MapName(L"Polished Steel", L"Chrome");
    // Searching the document alone ends at the translated name. With the wider filter the shared
    // mapping is applied on top, which leads on to Chrome.
    EXPECT_EQ(Migrated(L"Stahl poliert"), L"Polished Steel");
    EXPECT_EQ(Migrated(L"Stahl poliert", kDocumentFirst), L"Chrome");
    DocumentStyles().AddMigratedStyleNameMap(L"Oak", L"Timber");
    // Migrations are chained: Eiche becomes Oak by translation, and Oak becomes Timber by the map
    // just added.
    EXPECT_EQ(Migrated(L"Eiche"), L"Timber");
}

TEST_F(AssetCollectionsTest, StylesOfAnEarlierReleaseGetTheirFlagsAndCurrentNames)
{
    // The new name of Clear Glass is one the document already uses, which forces a clash when the
    // document is opened.
    MapName(L"Clear Glass", L"Red Plastic");
    for (const uint16_t version : {1, 4})
    {
        m_document = SampleDocument::Create();
        // Use counts and glossiness are spread so that the flags can be told apart: Clear Glass is
        // used but unedited, Generic edited but unused, and Oak both.
        Use(L"Clear Glass")->ForceUseCount(1);
        Use(L"Red Plastic");
        SetGloss(Use(L"Generic"), 0.1);
        SetGloss(Use(L"Oak"), 0.2);
        Find(L"Oak")->ForceUseCount(1);
        Reopen(m_document, EarlierCollections(version));

        // The dirty flag is masked out, as it is not what is compared here.
        const auto flags = [&](const std::wstring& name) { return Find(name)->GetFlags() & ~Style::AtrributeDirty; };
        EXPECT_EQ(flags(L"Generic"), Style::CustomizedBeforeR17);
        // Oak differs from Generic by its use count, so an edited style must be stored only when
        // it is in use. The used but unedited glass gets no flag at all.
        EXPECT_EQ(flags(L"Oak"), Style::CustomizedBeforeR17 | Style::SerializeRequired);
        EXPECT_EQ(flags(L"Red Plastic"), Style::Blank);

        EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Generic", L"Oak", L"Red Plastic", L"Red Plastic-1"));
        // The style now called Red Plastic is the former Clear Glass, as its asset id shows. The
        // former Red Plastic had to give way to a numbered name, and its old name leads there.
        EXPECT_EQ(Find(L"Red Plastic")->GetVeltrinMaterialId(), L"Glass-001");
        EXPECT_EQ(Migrated(L"Red Plastic"), L"Red Plastic-1");
        DocumentStyles().RenameStyle(L"Red Plastic", L"Pane");
        // The migration follows a later renaming, so the oldest name leads to the latest one.
        EXPECT_EQ(Migrated(L"Clear Glass"), L"Pane");
    }
}

TEST_F(AssetCollectionsTest, AnEditedStyleIsUpdatedFromItsLibraryAndCanThenBePurged)
{
    using Manager = KQxLocalStylesManager;
    SampleAssetStyle* brass = Use(L"Brass", kMaterials, kWorkshopId);
    EXPECT_EQ(brass->GetReferenceStatus({}), FWxStyle::ReferenceStatus::kNotInLibrary);
    EXPECT_EQ(brass->GetUpdateStatus(kWorkshopId), FWxStyle::UpdateStatus::kInSync);
    SampleAssetStyle* oak = Use(L"Oak");
    SetGloss(oak, 0.9);
    // Asking for the instance to edit is enough to make a style count as edited, even if nothing
    // in it is changed.
    brass->GetEditVeltrinAssetInstance(true);
    EXPECT_EQ(oak->GetUpdateStatus({}), FWxStyle::UpdateStatus::kLocallyEdited);
    // While Oak is edited, no style qualifies as equal to its library, so there is nothing to
    // purge.
    EXPECT_FALSE(Styles().PurgeStyles(Manager::PurgeType::kEqualToLibrary, false, nullptr, false));

    DMeVector<FWxStyle*> updated;
    // Brass comes from the workshop library and is not reached through the active one. The other
    // option looks at the library each style came from and so includes it.
    Styles().UpdateStyles(updated, false, Manager::VeltrinBasedStypeUpdateOption::kFromActiveLibrary);
    EXPECT_THAT(updated, ElementsAre(oak));
    Styles().UpdateStyles(updated, false, Manager::VeltrinBasedStypeUpdateOption::kFromOwnLibrary);
    EXPECT_THAT(updated, ElementsAre(oak, brass));
    EXPECT_EQ(Gloss(oak), kOakGlossiness);

    EXPECT_FALSE(Styles().PurgeStyles(Manager::PurgeType::kAllUnused, false, nullptr, true));
    // The same call that failed before succeeds now that the update has undone the edit. Oak goes,
    // while Brass stays although it was updated too.
    EXPECT_TRUE(Styles().PurgeStyles(Manager::PurgeType::kEqualToLibrary, false, nullptr, false));
    EXPECT_EQ(Find(L"Oak"), nullptr);
    EXPECT_EQ(Find(L"Brass", kMaterials), brass);
}

TEST_F(AssetCollectionsTest, AnImportWarnsOfAssetBackedStylesAndMigratesTheirNames)
{
    const std::wstring path = m_folder.Path(L"Export.xml");
    Styles().ExportStyle({Use(L"Oak"), Use(L"Clear Glass"), Use(L"Brass", kMaterials, kWorkshopId)}, path);
    // The mapping is added after the export, so the file still holds the old name and the import
    // has to translate it.
    MapName(L"Clear Glass", L"Pane");
    m_document = SampleDocument::Create();
    // The new document has an edited Oak of its own. The import must bring it back to the
    // library's glossiness without creating a second Oak.
    SetGloss(Use(L"Oak"), 0.9);

    // The result is a warning, not a failure: the styles are imported all the same, as the
    // following lines check.
    EXPECT_EQ(Styles().ImportStyle(path).Code(), 0xA02F001Fu);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Oak", L"Pane"));
    EXPECT_EQ(Gloss(Find(L"Oak")), kOakGlossiness);
    EXPECT_EQ(Find(L"Brass", kMaterials)->GetVeltrinLibraryId(), kWorkshopId);
}

TEST_F(AssetCollectionsTest, AnEditedAssetTravelsThroughAnExportFileUnlessItIsDamaged)
{
    // The counted pointer keeps the edited asset alive after its document has been replaced, so it
    // can be compared with the imported one at the end.
    const KQxVeltrinAssetPtr steel = Use(L"Mild Steel", kMaterials)->GetEditVeltrinAssetInstance(true);
    KQxVeltrinUtil::SetAssetInstanceDescrip(steel, L"Rolled");
    SetGloss(Use(L"Oak"), 0.9);
    // Saving and reading the document first makes the export work from stored edits, not from
    // those still in memory.
    Reopen(m_document);
    const std::wstring path = m_folder.Path(L"Export.xml");
    Styles().ExportStyle({Find(L"Oak"), Find(L"Mild Steel", kMaterials)}, path);

    m_document = SampleDocument::Create();
    // An unedited Oak is already there, and the imported edit has to win over it.
    Use(L"Oak");
    Styles().ImportStyle(path);
    Reopen(m_document);
    EXPECT_EQ(Gloss(Find(L"Oak")), 0.9);
    EXPECT_TRUE(
        KQxVeltrinUtil::CompareVeltrinAssets(Find(L"Mild Steel", kMaterials)->GetVeltrinAssetInstance(true), steel));

    KQxXmlElement damaged;
    damaged[L"Asset"] = L"id:AQID";
    // An asset that cannot be read gives no style at all, not one with default values.
    EXPECT_EQ(StyleKinds::CreateFromXml(kColors, damaged, 1), nullptr);
}

TEST_F(AssetCollectionsTest, SwitchingProjectsUnloadsARedundantLibraryAndItsStylesLetGo)
{
    const Style* styles[] = {LibraryStyle(L"Brass", kMaterials, kWorkshopId),
                             LibraryStyle(L"Machine Blue", kColors, kWorkshopId)};
    // Fetching the instances makes the styles hold them too, so each has more than one owner until
    // the styles let go.
    const KQxVeltrinAssetPtr instances[] = {styles[0]->GetVeltrinAssetInstance(true),
                                            styles[1]->GetVeltrinAssetInstance(true)};
    const Style* kept = LibraryStyle(L"Oak");
    kept->GetVeltrinAssetInstance(true);

    // Materials and appearances have separate library lists, and the library has to leave both
    // before it is redundant.
    for (const bool appearances : {false, true})
        Project().AssetLibraries(appearances).pop_back();
    KQxStylesFactory::ResetVeltrinLibManagerAllLoaded();
    LibraryStyles();
    // Loading the libraries again does not by itself unload one that the project has dropped.
    EXPECT_NE(Manager().GetVeltrinLibByPath(m_workshopPath), nullptr);

    KQxStylesFactory::ResetVeltrinLibManagerAllLoaded();
    // The removal has to be requested before the collections are next used, because it takes place
    // during that use.
    KQxGlobalStylesManager::SetRemoveRedundantVeltrinLibrariesStatus(true);
    LibraryStyles();
    EXPECT_EQ(Manager().GetVeltrinLibByPath(m_workshopPath), nullptr);
    for (const KQxVeltrinAssetPtr& instance : instances)
        EXPECT_EQ(instance->GetReferenceCount(), 1u);
    // The style of a library still in the project keeps its instance, so the clean-up is limited
    // to the redundant one.
    EXPECT_TRUE(kept->IsVeltrinInstanceValid());

    // The request was for one time only.
    Library(m_workshopPath);
    KQxStylesFactory::ResetVeltrinLibManagerAllLoaded();
    LibraryStyles();
    EXPECT_NE(Manager().GetVeltrinLibByPath(m_workshopPath), nullptr);
}

} // namespace
