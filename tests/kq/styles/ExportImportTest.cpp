/*
 * Sends styles from one document to another by way of an export file, and checks what arrives and
 * what stays untouched. Export writes styles of the source document and reads the file back as
 * "kind:name" texts in file order, while Import puts given markup at the same path and reads it
 * into the target document. The library is shared by both documents, so many tests also check that
 * its instance, its styles and its state flags are the same afterwards. A strict mock plays the
 * host wherever a test offers one to the target.
 */
#include "kq/styles/KQxStylesFactory.h"
#include "platform/database/DMeDatabase.h"
#include "platform/os/Files.h"
#include "tests/kq/styles/StyleFilesFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/Xml.h"

using testing::_;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class MockStyleSupport : public IFxObjectStyleSupport
{
public:
    MOCK_METHOD(bool, BeforeStyleAssignment, (FWxStyle&, const FWxStyle&), (override));
    MOCK_METHOD(void, AfterStyleAssignment, (FWxStyle&), (override));
    MOCK_METHOD(void, StyleImported, (const DMeRef<FWxStyle>&, uint32_t), (override));
    MOCK_METHOD(void, ImportFinished, (const DMeRef<FWxStyle>&), (override));
    MOCK_METHOD(void, BuildLineStyle, (PLxLineStyle&, double, uint32_t, double, bool), (const, override));
};

// Evaluated at the moment of the call, so it proves that the style is already alive and in its
// collection when the host hears of it.
MATCHER_P(IsNamed, name, "")
{
    return arg.HasTarget() && arg->IsCached() && arg->GetStyleName() == name;
}

/// Writes whatever markup it is given, as a kind with many references would.
class FreeFormStyle : public SampleStyle
{
public:
    explicit FreeFormStyle(std::string markup) : SampleStyle("Text", L"Free"), m_markup(std::move(markup)) {}

    int32_t SaveAttributes(KQxXmlElement& element) const override
    {
        // Each byte is widened to one character, so the markup must be plain ASCII.
        KQxXmlElement child = Xml(std::wstring(m_markup.begin(), m_markup.end()));
        element.push_back(child);
        return 1;
    }

private:
    std::string m_markup;
};

class ExportImportTest : public StyleFilesTest
{
protected:
    // Each written style has a wrapper element named after its kind, and a style may turn up more
    // than once. The XPath relies on every style having an English name, since its result is used
    // without a check for null.
    Texts Export(const FWxStyleRefs& styles) const
    {
        m_from.ExportStyle(styles, m_path);
        Texts written;
        for (const KQxXmlElement& wrapper : LoadXml(m_path))
            written.push_back(wrapper.name() + L':' + wrapper.SelectSingleNode(L"Style/Name[@Language=1033]")->text());
        return written;
    }

    // The markup goes to the path that m_path names, which is why the expected messages can quote
    // m_path.
    HNxResult Import(const std::string& file)
    {
        return m_to.ImportStyle(m_folder.Write(L"Export.xml", file), &m_imported);
    }

    SampleStyle* AddUser(const std::string& collection, const std::wstring& name, const FWxStyle* subStyle) const
    {
        SampleStyle* style = Add(collection, name, m_from);
        style->SetSubStyle(subStyle);
        return style;
    }

    void OfferToTarget(IFxObjectStyleSupport& support) const
    {
        m_target->Database().Interfaces().Add<IFxObjectStyleSupport>(support);
    }

    const std::wstring m_path = m_folder.Path(L"Export.xml");
    // Being strict, it fails the test on any call that was not expected. A test that offers it
    // without expectations thereby demands that the host hears nothing.
    testing::StrictMock<MockStyleSupport> m_support;
    std::unique_ptr<SampleDocument> m_source = SampleDocument::Create();
    std::unique_ptr<SampleDocument> m_target = SampleDocument::Create();
    KQxLocalStylesManager& m_from = m_source->Get<SampleStyles>().Manager();
    // Bound once at construction, like m_from. After a test reopens m_target it has to fetch the
    // manager anew from the new document.
    KQxLocalStylesManager& m_to = m_target->Get<SampleStyles>().Manager();
    std::vector<FWxStyle*> m_imported;
};

TEST_F(ExportImportTest, StylesTravelBetweenDocumentsWithoutTouchingTheLibrary)
{
    SampleStyle* note = Add("Text", L"Note", m_from);
    note->SetSize(4.5);
    note->SetStyleDescription(L"Ours");
    const SampleStyle* fine = AddUser("Dimension", L"Fine", note);
    Export({fine, AddUser("Dimension", L"Coarse", note)});

    const Library* library = &Library::GetInstance();
    const SampleStyle* libraryNote = Find("Text", L"Note");
    SampleStyle* targetNote = Add("Text", L"Note", m_to);
    // The stale null shows that an import replaces the contents of the list and does not append to
    // them.
    m_imported = {nullptr};
    ASSERT_TRUE(m_to.ImportStyle(m_path, &m_imported).IsSuccess());

    EXPECT_THAT(NamesOf(m_imported), ElementsAre(L"Coarse", L"Fine", L"Note"));
    // The target's own "Note" is overwritten in place, so existing pointers to it stay valid. It
    // ends with two uses, one from Fine and one from Coarse, while the original keeps its own two.
    EXPECT_EQ(m_imported.back(), targetNote);
    EXPECT_TRUE(targetNote->operator==(*note));
    EXPECT_EQ(targetNote->GetUseCount(), 2);
    EXPECT_EQ(note->GetUseCount(), 2);
    EXPECT_EQ(Find("Dimension", L"Fine", m_to)->SubStyle().GetTarget(), targetNote);
    EXPECT_EQ(Find("Dimension", L"Fine", m_to)->GetInteralStyleName(), fine->GetInteralStyleName());

    EXPECT_EQ(&Library::GetInstance(), library);
    // The library has a "Note" as well, with another size. Had the import gone through to it, 4.5
    // would show here.
    EXPECT_EQ(libraryNote->Size(), 0.35);
    EXPECT_THAT(NamesIn("Dimension"), ElementsAre(L"Inch", L"Metric"));
    EXPECT_TRUE(Library::CollectionsInSync());
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());

    Reopen(m_target);
    const KQxLocalStylesManager& reopened = m_target->Get<SampleStyles>().Manager();
    // The two uses are there again after the document is saved and read back.
    EXPECT_EQ(Find("Dimension", L"Coarse", reopened)->SubStyle()->GetUseCount(), 2);
}

// The library's "Note" matches "note" without regard to case and lends its German name and
// description, while the English texts remain those of the document's style.
TEST_F(ExportImportTest, ADocumentStyleIsWrittenWithTheLibrarysOtherLanguages)
{
    SampleStyle* note = Add("Text", L"note", m_from);
    note->SetStyleDescription(L"Ours");
    Export({note});

    EXPECT_THAT(m_folder.Read(L"Export.xml"), testing::HasSubstr("<!--Exported by Quorvane Morvelin Version 30.0"));
    // The line feed that ends the internal name is written as a character reference, since a raw
    // one in an attribute would be read back as a space.
    EXPECT_EQ(LoadXml(m_path).xml(),
              LR"(<Export><Text Version="1"><Style InternalName="1:note&#10;" EditFlag="0" Size="1">)"
              LR"(<Name Language="1033" Description="Ours">note</Name>)"
              LR"(<Name Language="1031" Description="Fließtext auf dem Blatt">Anmerkung</Name>)"
              LR"(</Style></Text></Export>)");
}

TEST_F(ExportImportTest, AStyleIsWrittenAheadOfEachOfItsUsers)
{
    const SampleStyle* base = Add("Text", L"Base", m_from);
    const SampleStyle* middle = AddUser("Text", L"Middle", base);
    const SampleStyle* top = AddUser("Dimension", L"Top", middle);
    // Middle brings Base along, the null is passed over, and Top then brings both again, hence
    // five entries. What matters for reading is that a Middle stands before Top and a Base before
    // that Middle.
    EXPECT_THAT(Export({middle, nullptr, top}),
                ElementsAre(L"Text:Base", L"Text:Middle", L"Text:Base", L"Dimension:Top", L"Text:Middle"));

    ASSERT_TRUE(m_to.ImportStyle(m_path, &m_imported).IsSuccess());
    // However often a style was written, it is imported once, and the list runs by kind and then
    // by name.
    EXPECT_THAT(NamesOf(m_imported), ElementsAre(L"Top", L"Base", L"Middle"));
    EXPECT_THAT(NamesIn("Text", m_to), ElementsAre(L"Base", L"Middle"));
}

TEST_F(ExportImportTest, ACycleIsFollowedOnceFromEachStart)
{
    SampleStyle* a = Add("Text", L"A", m_from);
    const SampleStyle* b = AddUser("Text", L"B", a);
    a->SetSubStyle(b);
    // Each start has its own memory of the styles it has met: A yields A and B, and B yields both
    // once more. Without that memory the walk would not end.
    EXPECT_THAT(Export({a, b}), ElementsAre(L"Text:A", L"Text:B", L"Text:B", L"Text:A"));

    a->SetSubStyle(a);
    EXPECT_THAT(Export({a}), ElementsAre(L"Text:A"));
}

TEST_F(ExportImportTest, ReferencesAreFoundAtAnyDepthAndBrokenOnesPassedOverInSilence)
{
    const auto* style = new (m_from.GetSegment()) FreeFormStyle(
        "<Entries><Entry>" + Uses("Text", "Note") + Uses("Text", "Gone") + "</Entry><SubStyle>" +
        Uses("Text", "Title") + "</SubStyle>" + Uses("Text", "Label" + Uses("Dimension", "Inch")) + "</Entries>");
    // The document has none of these styles, so Label, Title and Note come from the library.
    // "Gone" exists nowhere, and the "Inch" nested inside another reference is not exported.
    EXPECT_THAT(Export({style}), ElementsAre(L"Text:Label", L"Text:Title", L"Text:Note", L"Text:Free"));
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());

    // What is wrong with the library itself is not passed over.
    Export({new (m_from.GetSegment()) FreeFormStyle(Uses("Weld", "Gone"))});
    // "Weld" has no library file, and the attempt to look the reference up reveals that.
    EXPECT_THAT(TakeReportedCodes(), ElementsAre(0xE02F0002));
}

TEST_F(ExportImportTest, AFailedExportIsReportedAndLeavesTheOldFile)
{
    m_folder.Write(L"Export.xml", "old");
    m_from.ExportStyle({new (m_from.GetSegment()) FreeFormStyle("<unclosed")}, m_path);
    {
        // The inner scope gives the disk its room back, so that the third failure is due to the
        // read-only file alone.
        const FullDisk full;
        m_from.ExportStyle(FWxStyleRefs(20, Find("Text", L"Note")), m_path);
    }
    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, true));
    m_from.ExportStyle({Find("Text", L"Note")}, m_path);

    EXPECT_THAT(HNx::TakeReportedResults(),
                ElementsAre(IsResult(0xE02F0004, ElementsAre(m_path, _)), IsResult(0xE02F0003, ElementsAre(m_path, _)),
                            IsResult(0xE02F0003, ElementsAre(m_path, _))));
    EXPECT_EQ(m_folder.Read(L"Export.xml"), "old");
}

TEST_F(ExportImportTest, AFailedImportChangesNeitherTheDocumentNorTheLibrary)
{
    KQxStylesFactory("Weld",
                     [](const KQxXmlElement&, int32_t) -> FWxStyle* { throw KQxXmlElement::exception(L"No."); });
    // This part is sound but of an older version. It stands ahead of the flaw in the later cases,
    // so a half-done import would show as a style "New" in the document, and a leaked state as
    // WillMigrate.
    const std::string olderText = Root("Text", Style("New"), 0);
    const struct
    {
        std::string file;
        testing::Matcher<HNxResult> result;
    } cases[] = {
        {"<Export", IsResult(0xE02F0002, ElementsAre(m_path))},
        {olderText, IsResult(0xE02F0005, ElementsAre(L"Export", m_path))},
        {Root("Export", olderText + "<Unknown/>"), IsResult(0xE02F0004, ElementsAre(m_path, L"Unknown"))},
        {Root("Export", olderText + Root("Weld", Style("A"))), IsResult(0xE02F0004, ElementsAre(m_path, L"No."))},
        {Root("Export", olderText + Root("Dimension", "", 2)), IsResult(0xE02F0013, ElementsAre(m_path))},
        // Both the library and the document have a "Note", but the file has not.
        {Root("Export", olderText + Root("Dimension", Style("A", Uses("Text", "Note")))),
         IsResult(0xE02F0013, ElementsAre(m_path))},
    };

    const Library* library = &Library::GetInstance();
    Add("Text", L"Note", m_to);
    // No expectation is set on the strict mock, so a failed import must not call the host at all.
    OfferToTarget(m_support);
    for (const auto& [file, result] : cases)
    {
        SCOPED_TRACE(file);
        EXPECT_THAT(Import(file), result);
        EXPECT_THAT(NamesIn("Text", m_to), ElementsAre(L"Note"));
        EXPECT_EQ(&Library::GetInstance(), library);
        EXPECT_FALSE(Library::IsImporting() || Library::IsDamaged() || Library::WillMigrate());
    }
    EXPECT_EQ(Library::SaveAllCollections(), 1);
}

TEST_F(ExportImportTest, ADamagedLibraryNeitherStopsAnImportNorIsMendedByIt)
{
    // The flag is set by hand. An import neither refuses to run because of it nor clears it when
    // it succeeds.
    Library::c_bDamagedStylesLibrary = true;
    EXPECT_TRUE(Import(Root("Export", Root("Text", Style("New")))).IsSuccess());
    EXPECT_THAT(NamesOf(m_imported), ElementsAre(L"New"));
    EXPECT_TRUE(Library::IsDamaged());
}

TEST_F(ExportImportTest, TheHostHearsOfEachStyleAndThenOfTheEnd)
{
    OfferToTarget(m_support);
    // An import without styles calls neither method, or the strict mock would complain.
    EXPECT_TRUE(Import(Root("Export", Root("Text", ""))).IsSuccess());

    const testing::InSequence inOrder;
    EXPECT_CALL(m_support, StyleImported(IsNamed(L"a"), 0));
    EXPECT_CALL(m_support, StyleImported(IsNamed(L"B"), 0));
    EXPECT_CALL(m_support, ImportFinished(IsNamed(L"B")));
    // "A" equals "a" without case and is dropped in silence, where a library load would number and
    // report it. The calls follow the names, not the file, so B comes last and is the one passed
    // to ImportFinished.
    EXPECT_TRUE(Import(Root("Export", Root("Text", Style("B") + Style("a") + Style("A")))).IsSuccess());
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
}

TEST_F(ExportImportTest, TheLibraryIsBackAfterTheHostHasThrown)
{
    const Library* library = &Library::GetInstance();
    OfferToTarget(m_support);
    EXPECT_CALL(m_support, StyleImported).WillOnce(testing::Throw(std::runtime_error("Busy")));

    // The host's exception passes through to the caller, but the library instance and the
    // importing flag must be restored on the way out.
    EXPECT_THROW(Import(Root("Export", Root("Text", Style("New")))), std::runtime_error);
    EXPECT_EQ(&Library::GetInstance(), library);
    EXPECT_FALSE(Library::IsImporting());
}

TEST_F(ExportImportTest, ANameInAnotherCaseIsListedButNotOverwritten)
{
    SampleStyle* steel = Add("Text", L"STEEL", m_to);
    steel->SetSize(7.0);
    // The earlier test had a "Note" of the very same spelling overwritten. Here the case differs,
    // so the document's style is listed as the result but keeps its size.
    EXPECT_TRUE(Import(Root("Export", Root("Text", Style("Steel")))).IsSuccess());
    EXPECT_THAT(m_imported, ElementsAre(steel));
    EXPECT_EQ(steel->Size(), 7.0);
}

} // namespace
