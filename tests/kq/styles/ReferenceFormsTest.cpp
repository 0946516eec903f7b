/*
 * Checks how a style is written as a reference, in text or as an XML element, and how such a
 * reference is read back. Both readers translate the name by the language it carries and look in
 * the document before the library. They differ on bad input: a text that cannot be read gives no
 * style, while an element that does not fit what the caller asked for throws and reports a result.
 */
#include "platform/util/HNxString.h"
#include "tests/kq/styles/StyleFilesFixture.h"
#include "tests/support/Xml.h"

using testing::ElementsAre;

namespace
{

class ReferenceFormsTest : public StyleFilesTest
{
protected:
    // The switch is static and outlives the document, so it is put back here even when a test
    // fails halfway.
    ~ReferenceFormsTest() override { Library::DrawingManager_DisableGlobalStyles(false); }

    const std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
    KQxLocalStylesManager& m_styles = m_document->Get<SampleStyles>().Manager();
};

TEST_F(ReferenceFormsTest, BothFormsNameTheCollectionTheStyleAndTheLanguage)
{
    const SampleStyle* note = Find("Text", L"Note");
    EXPECT_EQ(FWxStyle::GetStyleReference(note), L"Text 'Note' 1033");
    EXPECT_EQ(FWxStyle::GetStyleReference(note, L"Font", L"Link").xml(),
              LR"(<Link Type="Font" Language="1033" Collection="Text">Note</Link>)");

    EXPECT_EQ(FWxStyle::GetStyleReference(nullptr), L"");
    const KQxXmlElement none = FWxStyle::GetStyleReference(nullptr, L"Font", L"Link");
    // A null style still gives an element with its type. Without a collection it resolves to
    // nothing instead of throwing.
    EXPECT_EQ(none.xml(), LR"(<Link Type="Font"/>)");
    EXPECT_FALSE(m_styles.GetStyleByReferenceElement(none, "Text", L"Font").IsSet());
}

TEST_F(ReferenceFormsTest, EveryTextThatIsWrittenReadsBack)
{
    Library::DrawingManager_DisableGlobalStyles(true);
    for (const char* collection : {"Text", "Styles Standard"})
    {
        // Names with quotes are the hard ones: "6' 2" is written as Text '6' 2' 1033, where a
        // reader that stopped at the first closing quote would take 6 for the name.
        for (const wchar_t* name : {L"Bob", L"Bob's", L"'", L"6' 2", L"6' 2' tall", L"2 words"})
        {
            const SampleStyle* style = Add(collection, name, m_styles);
            EXPECT_EQ(m_styles.GetStyleByReference(FWxStyle::GetStyleReference(style)).GetTarget(), style) << name;
        }
    }
}

TEST_F(ReferenceFormsTest, ATextResolvesInTheDocumentFirstAndInTheRunningLanguage)
{
    const SampleStyle* ownNote = Add("Text", L"NOTE", m_styles);
    const SampleStyle* libraryTitle = Find("Text", L"Title");
    // "Anmerkung" in 1031 is translated to Note and then found as the document's NOTE. An
    // unreadable or overflowing language falls back to the running one, but a missing language
    // makes the text invalid. A trailing library name that is unknown does no harm.
    const std::pair<const wchar_t*, const FWxStyle*> cases[] = {
        {L"Text 'note' 1033", ownNote},
        {L"Text 'Anmerkung' 1031", ownNote},
        {L"Text 'Titel' 1031 SomeLibrary", libraryTitle},
        {L"Text 'Title' x", libraryTitle},
        {L"Text 'Title' 99999999999999999999", libraryTitle},
        {L"Text 'Titel' 1033", nullptr},
        {L"Text 'Title'", nullptr},
        {L"Text 'Title", nullptr},
        {L"Text ' 1033", nullptr},
        {L"Text Title 1033", nullptr},
        {L"Text'Title'1033", nullptr},
        {L"", nullptr},
    };
    for (const auto& [text, style] : cases)
        EXPECT_EQ(m_styles.GetStyleByReference(text).GetTarget(), style) << text;
    EXPECT_FALSE(Library::IsDamaged());
}

TEST_F(ReferenceFormsTest, AnElementResolvesByItsTranslatedAndThenByItsOwnName)
{
    const auto resolve = [&](const std::string& name) {
        const KQxXmlElement element = Xml("<R Type='T' Language='1031' Collection='Text'>" + name + "</R>");
        return m_styles.GetStyleByReferenceElement(element, "Text", L"T").GetTarget();
    };
    Add("Text", L"Titel", m_styles);
    // The translation to Title is tried first, so the library's style wins although the document
    // owns one that is spelled exactly "Titel".
    EXPECT_EQ(resolve("Titel"), Find("Text", L"Title"));

    // Renamed behind its collection's back, a style translates to a name that finds nothing.
    Find("Text", L"Title")->SetStyleName(L"Heading");
    EXPECT_EQ(resolve("Titel"), Find("Text", L"Titel", m_styles));
}

TEST_F(ReferenceFormsTest, AnElementThatDoesNotFitThrows)
{
    const KQxXmlElement parent = Xml("<Style><Other Type='Uses'/><SubStyle Type='Other'/>" + Uses("Text", "Note") +
                                     Uses("Text", "Title") + "</Style>");
    // The first child has the right type but the wrong tag, the second the right tag but the wrong
    // type. Of the two that fit, the first is taken.
    EXPECT_EQ(Library::GetStyleByReference(parent, "Text", L"Uses", L"SubStyle").GetTarget(), Find("Text", L"Note"));

    // The type is compared with regard to case.
    EXPECT_THROW(Library::GetStyleByReference(parent, "Text", L"uses", L"SubStyle"), HNxResult);
    EXPECT_THROW(Library::GetStyleByReference(parent, "Dimension", L"Uses", L"SubStyle"), HNxResult);
    EXPECT_THROW(m_styles.GetStyleByReferenceElement(Xml(Uses("Text", "")), "Text", L"Font"), HNxResult);
    // A throw also leaves its result in the report list, in the order of the calls, so the list
    // has to be taken here.
    EXPECT_THAT(HNx::TakeReportedResults(),
                ElementsAre(IsResult(0xE02F0005, ElementsAre(L"SubStyle", L"")),
                            IsResult(0xE02F0007, ElementsAre(L"SubStyle", L"Dimension", L"Text", L"")),
                            IsResult(0xE02F0005, ElementsAre(L"Font", L""))));
}

} // namespace
