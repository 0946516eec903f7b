/*
 * Exercises how the library reads and writes its XML files, one for each kind in the styles
 * folder. A test seeds or alters a file, asks for a collection, which has it read, and then checks
 * the names, the reported results and the flags for damage, migration and writability. Saving
 * follows, with the returned number of files and their exact contents as proof of what was
 * touched. Library::Unload stands between the steps wherever the next access must come from the
 * disk and not from memory. Balloon is a kind of the tests' own, whose reading can be made to fail
 * at will.
 */
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/styles/StyleFilesFixture.h"

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace
{

// Files seeded with version 1 or 2 therefore count as older and ask for migration.
constexpr int32_t kBalloonVersion = 3;

/// A kind with several versions and with extend attributes, whose reading fails as its element's "Fails" says.
class BalloonStyle : public SampleStyle
{
public:
    // Counts constructions less destructions, which shows whether a style whose reading failed was
    // really deleted.
    static inline int s_living = 0;

    BalloonStyle() : SampleStyle("Balloon", {}) { ++s_living; }
    ~BalloonStyle() override { --s_living; }

    static void Register()
    {
        KQxStylesFactory("Balloon", Create, [] { return kBalloonVersion; });
    }

    // The version returned here ends up as the root element's "Version". The check demands that
    // the saver has switched to English before it calls a style.
    int32_t SaveAttributes(KQxXmlElement&) const override
    {
        EXPECT_TRUE(HNxLocaleEnglishSwitch::IsInForce());
        return kBalloonVersion;
    }

    void SerializeExtendAttributes(KQxXmlElement& element, int32_t version) override
    {
        // Leaves a trace of the version passed in, which the migration test finds in the rewritten
        // file.
        element[L"ExtendedIn"] = version;
    }

    // By now Create has made the style, so whoever catches either exception still has an object to
    // delete. Without a "Fails" attribute nothing is thrown.
    void DeserializeExtendAttributes(const KQxXmlElement& element, int32_t) override
    {
        if (element[L"Fails"].str() == L"xml")
            throw KQxXmlElement::exception(L"Too round.");
        if (element[L"Fails"].str() == L"result")
            throw HNxResult(HNxError{"", 0xE02F0008});
    }

    // Stays at -1 unless PostLoadStyle runs, so a recorded version also proves that the call was
    // made.
    int32_t m_postLoadVersion = -1;

private:
    static FWxStyle* Create(const KQxXmlElement& element, int32_t)
    {
        EXPECT_TRUE(HNxLocaleEnglishSwitch::IsInForce());
        // A null return declines the element, which a reader must take as a choice and not as an
        // error.
        return element[L"Fails"].str() == L"null" ? nullptr : new (DMe::TransientSegment()) BalloonStyle;
    }

    void PostLoadStyle(int32_t fileVersion) override { m_postLoadVersion = fileVersion; }
};

class LibraryFileTest : public StyleFilesTest
{
protected:
    /// Replaces the file, and forgets what was read.
    std::wstring Seed(const std::wstring& collection, const std::string& content) const
    {
        // Without this, a collection that is already in memory would hide the new file.
        Library::Unload();
        return m_folder.Write(FileOf(collection), content);
    }

    std::wstring SeedBalloons(const std::string& content, int version = kBalloonVersion) const
    {
        BalloonStyle::Register();
        return Seed(L"Balloon", Root("Balloon", content, version));
    }

    static int32_t PostLoadVersion(const std::wstring& name)
    {
        return dynamic_cast<BalloonStyle&>(*Find("Balloon", name)).m_postLoadVersion;
    }
};

TEST_F(LibraryFileTest, TheSampleLibraryLoadsCleanly)
{
    for (const std::string& kind : StyleKinds::RegisteredNames())
        EXPECT_THAT(NamesIn(kind), Not(IsEmpty())) << kind;
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
    EXPECT_FALSE(Library::IsDamaged() || Library::WillMigrate());
    // The reference crosses two files: Metric is in the one for dimensions and must point at the
    // very object read from the one for texts.
    EXPECT_EQ(Find("Dimension", L"Metric")->SubStyle(), DMeRef<FWxStyle>(Find("Text", L"Label")));
    EXPECT_TRUE(Collection("Dimension").IsInSync());
}

TEST_F(LibraryFileTest, AStyleEditedInADocumentComesBackFromTheFilesWhole)
{
    constexpr std::wstring_view kAuxData = L"<AuxData><Owner>Drawing office</Owner></AuxData>";
    const auto libraryDefaults = [] { return Collection("ObjectDefaults").FindOwnStyle(L"General"); };
    const auto document = SampleDocument::Create();
    KQxLocalStylesManager& styles = document->Get<SampleStyles>().Manager();
    const auto defaults = styles.CopyStyle(libraryDefaults()).As<KQxObjectDefaultsStyle>();
    KQxObjectDefaultsStyleEntry& entry = *defaults->ObjectDefaultsEntry("HiddenEdge");
    // The layer that the copied entry uses has to be in a collection, which shows that the copy
    // brought it along.
    ASSERT_TRUE(entry.Layer()->IsCached());

    KQxLayerStyle* layer = KQxLayerStyle::CreateStyle(styles.GetSegment(), L"Behind", FWxStyle::NotMod);
    Collection("Layers", styles).AddStyle(layer);
    // A thickness with nine decimals shows whether the value survives its way through text without
    // rounding.
    layer->LineThicknessAndPattern(0.123456789, entry.Layer()->LinePattern());
    // The entry now relies on a layer that the library lacks, so copying the defaults back has to
    // take the layer along.
    entry.Layer(layer);
    defaults->SetStyleDescription(L"Edited");
    defaults->SetObAuxData(std::make_shared<DMeAuxData>(std::wstring(kAuxData)));
    {
        // While this context lives, the styles it names are overwritten in depth. The block limits
        // that to the single copy.
        KQxStyleUtil::KQxDeepStyleAssignmentContext overwrite;
        const Texts names{L"General"};
        overwrite.DeepStyles(&names);
        Library::GetInstance().CopyStyle(defaults);
    }
    ASSERT_EQ(Library::SaveAllCollections(), 4);
    Library::Unload();

    const FWxStyle& reloaded = *libraryDefaults();
    EXPECT_TRUE(reloaded.operator==(*defaults));
    // The German name survives, although the library's style was overwritten from the document.
    EXPECT_EQ(reloaded.GetNameByLanguage(1031), L"Allgemein");
    EXPECT_EQ(reloaded.GetInteralStyleName(), defaults->GetInteralStyleName());
    EXPECT_EQ(reloaded.GetObAuxData()->GetText(), kAuxData);

    const FWxStyle* reloadedLayer = Collection("Layers").FindOwnStyle(L"Behind");
    ASSERT_NE(reloadedLayer, nullptr);
    EXPECT_TRUE(reloadedLayer->operator==(*layer));
    EXPECT_EQ(reloadedLayer->GetInteralStyleName(), L"1:Behind\n");
    EXPECT_FALSE(reloadedLayer->IsModifiable());
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
}

TEST_F(LibraryFileTest, ASaveWritesWhatWasReadInTheOrderOfTheNames)
{
    // This version shows up in the expected comment as "30.1 (Build 204)".
    HNx::Settings().version = HNxVersionInfo(30, 1, 0, 204);
    // Much here is put in order on the way through. Language 66569 is 65536 + 1033, and the low 16
    // bits count, so it is written as 1033. "Zed" loses its blanks and gains the full internal
    // name, whereas "2:own" is kept as it is.
    Seed(L"Text", Root("Text", R"(<Other/>
        <Style InternalName='Zed' EditFlag='3' Size='2.5'><AuxData><Mine a='1'/></AuxData>
            <Name Language='66569' Description='a&#10;b&#13;&#10;c' Category='x&#10;y'> Zed </Name></Style>
        <Style InternalName='2:own' Size='1'><Name Language='1031' Category=''>äpfel</Name></Style>)"));
    // A lone line feed in a description becomes a CR LF pair, and an existing pair is not doubled.
    // The category keeps its lone line feed, as the saved file shows.
    ASSERT_EQ(Find("Text", L"Zed")->GetStyleDescription(), L"a\r\nb\r\nc");

    EXPECT_EQ(Library::SaveAllCollections(), 1);
    // The unknown element is gone, the empty category is left out, and a missing description is
    // written as empty. The style that had just a German name gets an English entry with the same
    // text.
    EXPECT_EQ(m_folder.Read(FileOf(L"Text")), R"(<?xml version="1.0" encoding="utf-8"?>
<Text Version="1">
  <!--Created by Quorvane Morvelin Version 30.1 (Build 204)-->
  <!--The schema of this file is subject to change without notice and is not guaranteed to remain the same from one release to the next.-->
  <Style InternalName="2:own" EditFlag="0" Size="1">
    <Name Language="1031" Description="">äpfel</Name>
    <Name Language="1033" Description="">äpfel</Name>
  </Style>
  <Style InternalName="1:Zed&#10;" EditFlag="3" Size="2.5">
    <Name Language="1033" Description="a&#13;&#10;b&#13;&#10;c" Category="x&#10;y">Zed</Name>
    <AuxData>
      <Mine a="1"/>
    </AuxData>
  </Style>
</Text>
)");
}

// An exact match with the running language wins, then one that shares its primary language, the
// low ten bits: 2055 and 3079 both give 7, and the first listed is taken. Only after that does the
// user's locale count, again by its low 16 bits, so 0x10407 finds 1031. Failing both, an English
// name is chosen, as 2057 is in the fifth case.
TEST_F(LibraryFileTest, TheDisplayNameIsThatOfTheNearestLanguage)
{
    const struct
    {
        LCID running;
        LCID user;
        std::vector<int> languages;
        int chosen;
    } cases[] = {
        {2055, 1036, {1031, 2055, 3079, 1036}, 2055}, {2057, 1031, {1031, 1033}, 1033},
        {2055, 1036, {3079, 1031, 1036}, 3079},       {1036, 0x10407, {1031, 1033}, 1031},
        {1036, 1040, {2057, 1031, 1033, 3082}, 2057}, {1036, 1040, {1041, 1031}, 1031},
    };
    // The running language is a static that would carry over into other tests, so it is put back
    // at the end.
    const ScopedValue language(FWxStylesCollection::c_CurrentLocale);
    for (const auto& [running, user, languages, chosen] : cases)
    {
        std::string names;
        for (const int language : languages)
        {
            const std::string id = std::to_string(language);
            // Name and description carry the same number, which proves that both were taken from
            // one and the same language.
            names += "<Name Language='" + id + "' Description='" + id + "'>" + id + "</Name>";
        }
        Seed(L"Text", Root("Text", "<Style>" + names + "</Style>"));
        FWxStylesCollection::c_CurrentLocale = running;
        HNx::Settings().userLocale = user;

        const std::wstring expected = std::to_wstring(chosen);
        ASSERT_THAT(NamesIn("Text"), ElementsAre(expected));
        EXPECT_EQ(Find("Text", expected)->GetStyleDescription(), expected);
    }
}

TEST_F(LibraryFileTest, AFlawedFileIsReportedAndStopsEverySaveUntilUnload)
{
    // An unreadable file has all others read, and the sample's object defaults would miss their dimension style.
    Seed(L"ObjectDefaults", Root("ObjectDefaults", "", KQxStylesManager::c_ObjectDefaultsCollectionVersion));
    Seed(L"Standard", Root("Standard", ""));
    const std::wstring path = PathOf(L"Dimension");
    const struct
    {
        std::string file;
        Texts names;
        // Reports are compared in order, and one flaw may cause several: a version above the
        // kind's own gives a report of the mismatch and then one for the file.
        std::vector<testing::Matcher<HNxResult>> results;
    } cases[] = {
        {"<Dimension", {}, {IsResult(0xE02F0002, ElementsAre(path))}},
        {Root("Text", Style("A")), {}, {IsResult(0xE02F0005, ElementsAre(L"Dimension", path))}},
        {Root("Dimension", Style("A"), 2),
         {},
         {IsResult(0xE02F0007, ElementsAre(L"Version", L"1", L"2", path)), IsResult(0xE02F0013, ElementsAre(path))}},
        {Root("Dimension", "<Style/>"), {L"Unnamed Style"}, {IsResult(0xE02F0005, ElementsAre(L"Name", path))}},
        {Root("Dimension", Style("a&#9;b")), {L"a_b"}, {IsResult(0xA02F0010, ElementsAre(L"a\tb", path, L"a_b"))}},
        {Root("Dimension", Style("Bolt") + Style("BOLT")),
         {L"Bolt", L"BOLT-1"},
         {IsResult(0xA02F000F, ElementsAre(L"BOLT", path, L"BOLT-1"))}},
        {Root("Dimension", Style("A") + Style("B", Uses("Text", "Gone")) + Style("C")),
         {L"A"},
         {IsResult(0xE02F0008, ElementsAre(L"Text styles", L"Gone", path)),
          IsResult(0xA02F0012, ElementsAre(L"Dimension styles", L"B", path)), IsResult(0xE02F0013, ElementsAre(path))}},
    };
    // Flaws in a name are mended and reading goes on: the tab becomes an underscore, and the
    // second Bolt gets a number. A broken reference ends the reading instead, so of A, B and C
    // just A is left.
    for (const auto& [file, names, results] : cases)
    {
        SCOPED_TRACE(file);
        Seed(L"Dimension", file);
        // Seed has unloaded the library, and that clears the damage left by the case before.
        EXPECT_FALSE(Library::IsDamaged());

        EXPECT_EQ(NamesIn("Dimension"), names);
        EXPECT_THAT(HNx::TakeReportedResults(), testing::ElementsAreArray(results));
        EXPECT_TRUE(Library::IsDamaged());
        EXPECT_FALSE(Library::IsWritable());
        // One flawed file blocks the saving of the whole library, so that no incomplete collection
        // replaces a file that a user could still repair.
        EXPECT_EQ(Library::SaveAllCollections(), 0);
        EXPECT_EQ(m_folder.Read(FileOf(L"Dimension")), file);
    }
}

TEST_F(LibraryFileTest, EachEqualNameGetsTheLowestFreeNumber)
{
    Seed(L"Text", Root("Text", Style("A") + Style("A-2") + Style("A") + Style("a") + Style("A")));
    // Traced in file order: "A" and "A-2" keep their names, the next "A" finds 1 free, "a" finds 1
    // and 2 taken and gets 3, and the last gets 4. Case does not matter for what is taken.
    EXPECT_THAT(NamesIn("Text"), ElementsAre(L"A", L"A-1", L"A-2", L"a-3", L"A-4"));

    // A rename frees the old number at once, and so does the deletion below, which is why 2 and
    // then 1 are given out again.
    Collection("Text").RenameStyle(L"A-2", L"B");
    EXPECT_EQ(Add("Text", L"A")->GetStyleName(), L"A-2");
    Find("Text", L"A-1")->Delete();
    EXPECT_EQ(Add("Text", L"A")->GetStyleName(), L"A-1");
}

TEST_F(LibraryFileTest, AnEmptyNameAndADeclinedStyleAreNoFlaws)
{
    SeedBalloons("<Style Fails='null'/>" + Style(""));
    // The declined element leaves no style, and the empty name is replaced without a report.
    // Neither marks the library as damaged, unlike a missing Name element.
    EXPECT_THAT(NamesIn("Balloon"), ElementsAre(L"Unnamed Style"));
    EXPECT_EQ(PostLoadVersion(L"Unnamed Style"), kBalloonVersion);
    EXPECT_FALSE(Library::IsDamaged() || Library::WillMigrate());
}

TEST_F(LibraryFileTest, AStyleThatThrowsWhileItIsReadIsDeleted)
{
    const std::wstring path = SeedBalloons(Style("A") + "<Style Fails='xml'/>" + Style("C"));
    // Reading stops at the element that throws, so C is not read, while A, which came before it,
    // is kept.
    EXPECT_THAT(NamesIn("Balloon"), ElementsAre(L"A"));
    EXPECT_THAT(HNx::TakeReportedResults(), ElementsAre(IsResult(0xE02F0004, ElementsAre(path, L"Too round."))));
    EXPECT_TRUE(Library::IsDamaged());
    // Just A is alive, so the half-read style was deleted. After the second seed even A is gone,
    // and the count must be zero.
    EXPECT_EQ(BalloonStyle::s_living, 1);

    SeedBalloons("<Style Fails='result'><Name Language='1031'>Rund</Name></Style>");
    EXPECT_THAT(NamesIn("Balloon"), IsEmpty());
    // A thrown result is reported under its own code and followed by one for the file, whereas the
    // XML exception above led to a single report.
    EXPECT_THAT(TakeReportedCodes(), ElementsAre(0xE02F0008, 0xE02F0013));
    EXPECT_EQ(BalloonStyle::s_living, 0);
}

TEST_F(LibraryFileTest, AllUnreadableFilesAreReportedTogetherAndOnce)
{
    BalloonStyle::Register();
    KQxStylesFactory("Weld", nullptr);
    // Asking for one unreadable file has the others read as well, so Balloon's is reported here
    // too, after the one that was asked for.
    Collection("Weld");
    EXPECT_THAT(HNx::TakeReportedResults(), ElementsAre(IsResult(0xE02F0002, ElementsAre(PathOf(L"Weld"))),
                                                        IsResult(0xE02F0002, ElementsAre(PathOf(L"Balloon")))));
    EXPECT_TRUE(Library::IsDamaged());

    // Balloon's file was already reported with Weld's, so asking for it now must not repeat the
    // message.
    Collection("Balloon");
    Collection("AnalysisStyle");
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
}

TEST_F(LibraryFileTest, AnOlderLibraryMayLackFilesButNotHaveBrokenOnes)
{
    SeedBalloons(Style("A"), 2);
    // Weld has no file, so the others are read too, and the old Balloon file turns up. In an older
    // library a missing file is expected, hence no damage and no report.
    Collection("Weld");
    EXPECT_TRUE(Library::WillMigrate());
    EXPECT_FALSE(Library::IsDamaged());
    EXPECT_EQ(PostLoadVersion(L"A"), 2);

    // A file that is there but cannot be parsed is damage whatever the library's age.
    const std::wstring broken = m_folder.Write(FileOf(L"Table"), "<Table");
    Collection("Table");
    EXPECT_THAT(HNx::TakeReportedResults(), ElementsAre(IsResult(0xE02F0002, ElementsAre(broken))));
    EXPECT_TRUE(Library::IsDamaged());
}

TEST_F(LibraryFileTest, AFailedWriteKeepsTheOldFileAndTheNeedToMigrate)
{
    const std::wstring path = SeedBalloons(Style("A"), 2);
    const std::string oldText = m_folder.Read(FileOf(L"Text"));
    ASSERT_TRUE(HNx::SetFileReadOnly(path, true));
    Collection("Balloon");
    // XML has no way to hold a null character, so writing this collection must fail after the
    // styles were read without trouble.
    Find("Text", L"Note")->SetStyleDescription(std::wstring(1, L'\0'));
    Collection("Dimension");

    // Three collections are loaded, and two cannot be written: one file is read-only, the other
    // has the bad description. One failure does not keep the rest from being saved.
    EXPECT_EQ(Library::SaveAllCollections(), 1);
    EXPECT_THAT(HNx::TakeReportedResults(), ElementsAre(IsResult(0xE02F0003, ElementsAre(path, _)),
                                                        IsResult(0xE02F0003, ElementsAre(PathOf(L"Text"), _))));
    EXPECT_EQ(m_folder.Read(FileOf(L"Text")), oldText);
    // The need to migrate lasts until a save succeeds for every collection, as the second attempt
    // shows with its three files.
    EXPECT_TRUE(Library::WillMigrate());

    ASSERT_TRUE(HNx::SetFileReadOnly(path, false));
    Find("Text", L"Note")->SetStyleDescription({});
    EXPECT_EQ(Library::SaveAllCollections(), 3);
    EXPECT_FALSE(Library::WillMigrate());
}

TEST_F(LibraryFileTest, AFileThatWasNotReadIsNeverWrittenOver)
{
    KQxStylesFactory("Table", nullptr);
    std::map<std::wstring, std::string> files;
    for (const std::string name : {"Dimension", "Table", "Text", "Weld"})
    {
        const std::wstring file = FileOf({name.begin(), name.end()});
        // The assignment inside the call stores the same text in the map, to be compared after the
        // save.
        m_folder.Write(file, files[file] = Root(name, Style("Precious")));
    }

    // Four ways to hold a collection whose file was not read: asked for with false, a kind whose
    // factory is null, a kind that this test gives no factory, and Text while global styles are
    // disabled. Saving any of them would replace real contents with less.
    Library::GetInstance().GetGlobalStylesCollection("Dimension", false, {});
    Collection("Table");
    Collection("Weld");
    Library::DrawingManager_DisableGlobalStyles(true);
    Add("Text", L"New");
    Library::DrawingManager_DisableGlobalStyles(false);

    EXPECT_EQ(Library::SaveAllCollections(), 0);
    EXPECT_FALSE(Library::IsDamaged());
    for (const auto& [file, content] : files)
        EXPECT_EQ(m_folder.Read(file), content);
}

TEST_F(LibraryFileTest, ACollectionIsNotSavedOverItsNamesakeInAnotherFolder)
{
    const std::string theirs = Root("Text", Style("Precious"));
    m_folder.Write(L"Other/Text.xml", theirs);
    Collection("Text");
    // The collection was read from the first folder. After this switch its file name would lead to
    // somebody else's file, so the save has to notice that the path has changed.
    HNx::Settings().stylesFolder = m_folder.Path(L"Other");

    EXPECT_EQ(Library::SaveAllCollections(), 0);
    EXPECT_EQ(m_folder.Read(L"Other/Text.xml"), theirs);
}

TEST_F(LibraryFileTest, AFileThatASaveMadeCanBeSavedAgain)
{
    BalloonStyle::Register();
    // No file exists yet for this kind, so the save may create one. From then on the file counts
    // as the collection's own and may be replaced.
    Library::GetInstance().GetGlobalStylesCollection("Balloon", false, {});
    EXPECT_EQ(Library::SaveAllCollections(), 1);
    EXPECT_EQ(LoadXml(PathOf(L"Balloon")).xml(), L"<Balloon Version=\"3\"/>");

    // The root takes the version of the last style written, not the kind's.
    Add("Balloon", L"Plain");
    EXPECT_EQ(Library::SaveAllCollections(), 1);
    // "Plain" is not a BalloonStyle, so it writes another version than the 3 of the empty file.
    EXPECT_EQ(LoadXml(PathOf(L"Balloon"))[L"Version"].as_int(), 1);
}

TEST_F(LibraryFileTest, ACollectionNameNeverLeadsOutOfTheFolder)
{
    const std::wstring outside = m_folder.Write(L"DesignData/Outside.xml", "<Outside/>");
    // The last name is five characters long including its null. An interface that stops at the
    // null would see "Text" and load the real file.
    for (const std::string& name : {std::string("../Outside"), std::string("..\\New"), std::string("Text\0", 5)})
        EXPECT_THAT(NamesIn(name), IsEmpty());
    // Had a collection been tied to the outside file, this change of its time would make the check
    // below fail.
    ASSERT_TRUE(HNx::SetFileLastWriteTime(outside, HNx::FileTimeFromUnixTime(1)));

    EXPECT_TRUE(Library::CollectionsInSync());
    EXPECT_EQ(Library::SaveAllCollections(), 0);
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
    EXPECT_FALSE(HNx::DoesFileExist(m_folder.Path(L"DesignData/New.xml")));
}

TEST_F(LibraryFileTest, MigrationRewritesAnotherFolderAndLeavesTheLibraryUnloaded)
{
    BalloonStyle::Register();
    m_folder.Write(L"Old/Balloon.xml", Root("Balloon", Style("A"), 1));
    const std::string ownText = m_folder.Read(FileOf(L"Text"));
    const DMeRef<FWxStyle> unsaved = Add("Text", L"Unsaved");

    const int32_t written = Library::GetInstance().MigrateLibrary(m_folder.Path(L"Old"));
    // A file is written for every registered kind that has one, even though the old folder held
    // nothing but Balloon's. The folder's listing confirms the count.
    EXPECT_EQ(written, std::ranges::count_if(StyleKinds::RegisteredNames(), KQxStylesManager::StyleHasXmlFile));
    EXPECT_EQ(std::ssize(HNx::ListFolder(m_folder.Path(L"Old"))), written);
    EXPECT_THAT(m_folder.Read(L"Old/Balloon.xml"), AllOf(HasSubstr("Version=\"3\""), HasSubstr("ExtendedIn=\"3\"")));

    // Migration drops everything in memory, unsaved styles included. The next access reads the
    // library's own folder again, whose files were not touched.
    EXPECT_FALSE(unsaved.HasTarget());
    EXPECT_THAT(Library::GetInstance().GetAllCollections(), IsEmpty());
    EXPECT_THAT(NamesIn("Text"), ElementsAre(L"Label", L"Note", L"Title"));
    EXPECT_EQ(m_folder.Read(FileOf(L"Text")), ownText);
}

TEST_F(LibraryFileTest, MigrationWritesNothingInAFolderWithABrokenFile)
{
    BalloonStyle::Register();
    const std::string oldBalloons = Root("Balloon", Style("A"), 1);
    m_folder.Write(L"Old/Balloon.xml", oldBalloons);
    m_folder.Write(L"Old/Text.xml", "<Text>");

    // The unclosed Text file keeps even the sound Balloon file from being rewritten. The damage
    // belongs to that folder, so the library's own flag stays clear.
    EXPECT_EQ(Library::GetInstance().MigrateLibrary(m_folder.Path(L"Old/")), 0);
    EXPECT_EQ(m_folder.Read(L"Old/Balloon.xml"), oldBalloons);
    EXPECT_EQ(m_folder.Read(L"Old/Text.xml"), "<Text>");
    EXPECT_FALSE(Library::IsDamaged());
}

TEST_F(LibraryFileTest, EveryWriteOfALoadedFileIsNoticedEvenOurOwn)
{
    const FILETIME start = HNx::FileTimeFromUnixTime(1'000'000);
    ASSERT_TRUE(HNx::SetFileLastWriteTime(PathOf(L"Text"), start));
    Collection("Text");
    // Dimension is not loaded, so a change to its file does not count.
    ASSERT_TRUE(HNx::SetFileLastWriteTime(PathOf(L"Dimension"), start));
    EXPECT_TRUE(Library::CollectionsInSync());

    // A single tick, 100 nanoseconds, is enough, so the times are compared exactly.
    ASSERT_TRUE(HNx::SetFileLastWriteTime(PathOf(L"Text"), FILETIME::FromTicks(start.Ticks() + 1)));
    EXPECT_FALSE(Library::CollectionsInSync());

    Library::Unload();
    Find("Text", L"Note")->SetSize(9.0);
    // The two checks look at different things: a collection falls out of step when its styles are
    // edited in memory, whereas CollectionsInSync goes by the write times of the files.
    EXPECT_FALSE(Collection("Text").IsInSync());
    EXPECT_TRUE(Library::CollectionsInSync());
    // The save gives the file a new write time that the library does not adopt, so its own write
    // looks like one from outside.
    Library::SaveAllCollections();
    EXPECT_FALSE(Library::CollectionsInSync());
}

TEST_F(LibraryFileTest, WritabilityGoesByTheLoadedFilesAndTheFolderOptions)
{
    ASSERT_TRUE(HNx::SetFileReadOnly(PathOf(L"Dimension"), true));
    const FWxStylesCollection* withoutFile = Library::GetInstance().GetGlobalStylesCollection("Weld", false, {});
    Collection("Text");
    // The read-only Dimension file is not loaded yet and so does not count. Loading it turns the
    // answer round.
    EXPECT_TRUE(Library::IsWritable());
    Collection("Dimension");
    EXPECT_FALSE(Library::IsWritable());

    // The folder option applies even to a collection that has no file of its own.
    HNx::Settings().folderOptions[HNx::kStylesFolderType] = HNx::kFolderIsReadOnly;
    EXPECT_FALSE(withoutFile->IsWritable());
}

TEST_F(LibraryFileTest, HarvestedStylesReachTheFile)
{
    const auto document = SampleDocument::Create();
    KQxLocalStylesManager& styles = document->Get<SampleStyles>().Manager();
    Add("Text", L"Stamp", styles);
    // Harvesting saves by itself: no save is called here, yet the style is still there after the
    // library has been unloaded.
    styles.HarvestStyles({"Text"});

    Library::Unload();
    EXPECT_THAT(NamesIn("Text"), ElementsAre(L"Label", L"Note", L"Stamp", L"Title"));
}

/// Has two hosts in turn, and so none of the fixture's.
TEST(LibraryReloadTest, AnotherLoadReadsTheFilesOfItsOwnFolder)
{
    // Declared first and so destroyed last: the settings return to their old values after both
    // hosts are gone.
    const ScopedValue<HNxSettings> settings(HNx::Settings());
    const TempFolder first;
    const TempFolder second;
    // Written before the second host starts, and its single style proves that the host leaves an
    // existing file alone.
    second.Write(L"DesignData/Styles/Text.xml",
                 "<Text Version='1'><Style Size='1'><Name Language='1033'>Own</Name></Style></Text>");
    const auto textStyles = [] {
        return NamesOf(KQxGlobalStylesManager::GetInstance().GetStylesCollection("Text", {})->GetOwnStyles());
    };
    {
        // The inner scope ends the first host before the second begins. A library that outlived it
        // would still show the three sample styles below.
        const SampleHost host(first.Path());
        EXPECT_THAT(textStyles(), ElementsAre(L"Label", L"Note", L"Title"));
    }
    const SampleHost host(second.Path());
    EXPECT_THAT(textStyles(), ElementsAre(L"Own"));
    // The write times must be those of the second folder's files, with none left over from the
    // first.
    EXPECT_TRUE(KQxGlobalStylesManager::CollectionsInSync());
    EXPECT_THAT(HNx::TakeReportedResults(), IsEmpty());
}

} // namespace
