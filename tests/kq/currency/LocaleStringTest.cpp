/*
 * Tests how a language string behaves as a global string with one text per language, as a
 * document's string with a single text, and as the persistent string that keeps its variants
 * inside a document. Fill and Global build strings from a map, VariantsOf turns the result back
 * into a sorted map for comparison, and Loaded and Saved run the XML forms. The fixture pins the
 * current language to 1033, on which GetString and calls without a language depend.
 */
#include "host/model/SampleObject.h"
#include "kq/currency/KQxLocaleStringDB.h"
#include "kq/currency/KQxStyleLanguage.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/HostTest.h"
#include "tests/support/StoredForms.h"
#include "tests/support/Xml.h"

namespace
{

constexpr LANGID kGerman = 1031;
constexpr LANGID kEnglish = 1033;
constexpr LANGID kFrench = 1036;
constexpr LANGID kBritish = 2057;

using Variants = std::map<LANGID, std::wstring>;

// Gives the string an owner that can be placed in a segment, since the owner's segment decides
// whether the string is global.
struct Labelled : DMeSegmentObject
{
    KQxLocaleString label;
};

template <class String>
String& Fill(String& string, const Variants& variants)
{
    for (const auto& [language, text] : variants)
        string.SetString(text, language);
    return string;
}

KQxLocaleString Global(const Variants& variants)
{
    KQxLocaleString string;
    return Fill(string, variants);
}

Variants VariantsOf(const KQxLocaleString& string)
{
    return {string.GetLanguageMap().begin(), string.GetLanguageMap().end()};
}

KQxLocaleString Loaded(std::wstring_view markup)
{
    KQxXmlElement element = Xml(markup);
    // The string starts with English and French texts, so the results also show that loading
    // discards what was there before.
    KQxLocaleString string = Global({{kEnglish, L"old"}, {kFrench, L"vieux"}});
    string.LoadAttributes(element, 0, L"Label");
    return string;
}

std::wstring Saved(const KQxLocaleString& string)
{
    KQxXmlElement element;
    EXPECT_EQ(string.SaveAttributes(element, L"Label"), 1);
    return element.begin()->xml();
}

class LocaleStringTest : public HostTest
{
protected:
    KQxLocaleString& Local(const std::wstring& text)
    {
        KQxLocaleString& string = (new (m_document->ModelSegment()) Labelled)->label;
        string.SetString(text);
        return string;
    }

    KQxLocaleStringDB& Stored(const Variants& variants)
    {
        return Fill(*new (m_document->ModelSegment()) KQxLocaleStringDB, variants);
    }

    ScopedValue<LCID> m_language{KQxStyleLanguage::c_CurrentLocale, kEnglish};
    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
};

TEST_F(LocaleStringTest, OnlyTheLibrarysOwnSegmentIsGlobal)
{
    const auto isGlobalIn = [](DMeSegment* segment) {
        // The owner is deleted at the end of the full expression, after IsGlobal has been read.
        return std::unique_ptr<Labelled>(new (segment) Labelled)->label.IsGlobal();
    };
    EXPECT_TRUE(isGlobalIn(nullptr));
    EXPECT_TRUE(isGlobalIn(DMe::TransientSegment()));
    EXPECT_FALSE(isGlobalIn(DMe::CreateTransactingTransientSegment()));
    EXPECT_FALSE(isGlobalIn(m_document->PrimarySegment()));
}

TEST_F(LocaleStringTest, ADocumentsStringNeverGainsVariants)
{
    KQxLocaleString library = Global({{kGerman, L"Dick"}, {kEnglish, L"Thick"}});
    KQxLocaleString& local = Local(L"first");
    // Only the text for the current language, Thick, crosses over. The French text and the loaded
    // attribute that follow leave it unchanged.
    local = library;
    local.SetString(L"Epais", kFrench);
    KQxXmlElement element;
    element[L"Label"] = L"other";
    local.LoadAttributes(element, 0, L"Label");

    EXPECT_EQ(VariantsOf(local), Variants());
    EXPECT_EQ(Saved(local), LR"(<Label><Item Language="1033" String="Thick"/></Label>)");
    // Comparison with a document's string looks at the current text alone. Two global strings must
    // agree on their variants, so the missing German text makes the next pair unequal.
    EXPECT_TRUE(local == library);
    EXPECT_TRUE(library != Global({{kEnglish, L"Thick"}}));

    // A document's string replaces just the 1033 entry and leaves the German one in place, while a
    // global source replaces the whole set.
    library = Local(L"Heavy");
    EXPECT_EQ(VariantsOf(library), (Variants{{kGerman, L"Dick"}, {kEnglish, L"Heavy"}}));
    library = Global({{kFrench, L"Epais"}});
    EXPECT_EQ(VariantsOf(library), (Variants{{kFrench, L"Epais"}}));
}

TEST_F(LocaleStringTest, BestMatchFallsBackThroughRegionUserLanguageAndEnglish)
{
    const ScopedValue user(HNx::Settings().userLocale, 3084);
    // Each round asks for 3079 and then removes the winner, so the next entry has to win the next
    // round. 3079 is 0x0C07 and shares its primary language, 7, with 1031 and 2055; the user's
    // 3084 is 0x0C0C and shares 12 with 1036. English comes after these, then whatever is left.
    const LANGID bestFirst[] = {3079, kGerman, 2055, 3084, kFrench, kEnglish, 9, 1028, 1041};
    Variants variants;
    for (const LANGID language : bestFirst)
        variants[language] = std::to_wstring(language);

    std::wstring text;
    for (const LANGID language : bestFirst)
    {
        EXPECT_TRUE(Global(variants).FindBestMatch(3079, text));
        EXPECT_EQ(text, variants[language]);
        variants.erase(language);
    }
    // With no variants the search fails and leaves the output text as the last round set it.
    EXPECT_FALSE(Global({}).FindBestMatch(3079, text));
    EXPECT_EQ(text, L"1041");
}

TEST_F(LocaleStringTest, OnlyAnUneditedDocumentTextIsTranslated)
{
    const auto translated = [](KQxLocaleString& string, const std::wstring& prefix) {
        string.TranslateStyleData(kGerman, kEnglish,
                                  Global({{kGerman, prefix + L"Dick"}, {kEnglish, prefix + L"Thick"}}));
        return string.GetString();
    };
    KQxLocaleString global = Global({{kEnglish, L"Dick"}});
    EXPECT_EQ(translated(Local(L"Dick"), L""), L"Thick");
    // The stored text has no prefix, yet it matches the German entry that has one, and the
    // translation brings the prefix along.
    EXPECT_EQ(translated(Local(L"Dick"), L"<QTYNOTE>"), L"<QTYNOTE>Thick");
    EXPECT_EQ(translated(Local(L"Edited"), L""), L"Edited");
    // This text equals the German entry too, but a global string is left alone.
    EXPECT_EQ(translated(global, L""), L"Dick");
}

TEST_F(LocaleStringTest, SavingGroupsLanguagesByTextInCodeUnitOrder)
{
    // In UTF-16, U+10000 begins with the unit D800, which sorts before FF5E although its code
    // point is higher. The two languages that share this text are joined in one item.
    EXPECT_EQ(Saved(Global({{kGerman, L"\uFF5E"}, {kEnglish, L"\U00010000"}, {kBritish, L"\U00010000"}})),
              L"<Label><Item Language=\"1033 2057\" String=\"\U00010000\"/><Item Language=\"1031\" "
              L"String=\"\uFF5E\"/></Label>");
    EXPECT_EQ(Saved(Global({})), L"<Label/>");
}

TEST_F(LocaleStringTest, LoadingTakesTheFirstTextOfEachLanguageOrElseThePlainAttribute)
{
    // Both Label elements are read, while Other and Not are passed over. 66567 is reduced to 16
    // bits, 66567 - 65536 = 1031, so German already has A when the second element offers B, and
    // only 7 takes B.
    const KQxLocaleString string =
        Loaded(L"<a Label='plain'><Other><Item Language='1' String='x'/></Other>"
               L"<Label><Item Language=' 2057  abc -5 66567' String='A'/></Label>"
               L"<Label><Item Language='1031 7' String='B'/><Not Language='8'/></Label></a>");
    EXPECT_EQ(VariantsOf(string), (Variants{{0, L"A"}, {7, L"B"}, {kGerman, L"A"}, {kBritish, L"A"}}));
    EXPECT_EQ(string.GetString(), L"A");
    // A Label element without items falls back to the plain attribute, stored under the current
    // language. A single item without attributes is enough to prevent that and leaves the string
    // empty.
    EXPECT_EQ(VariantsOf(Loaded(L"<a Label='plain'><Label/></a>")), (Variants{{kEnglish, L"plain"}}));
    EXPECT_TRUE(Loaded(L"<a Label='plain'><Label><Item/></Label></a>") == KQxLocaleString());
}

TEST_F(LocaleStringTest, TheStreamFormIsTheCurrentTextAlone)
{
    DMeStream output;
    // The operators point the other way than in iostreams: >> writes the string to the stream and
    // << reads it back.
    Global({{kGerman, L"Dick"}, {kEnglish, L"Thick"}}) >> output;
    const Bytes bytes = output.TakeBytes();
    DMeStream input(bytes);
    KQxLocaleString read;
    read << input;
    EXPECT_EQ(read.GetString(), L"Thick");
    EXPECT_EQ(VariantsOf(read), Variants());
    EXPECT_EQ(input.Remaining(), 0u);
}

TEST_F(LocaleStringTest, ThePersistentStringKeepsVariantsInADocument)
{
    KQxLocaleStringDB& stored = Stored({{kFrench, L"old"}});
    // The old French text does not outlive this assignment, whereas a global KQxLocaleString keeps
    // its other variants when it takes a document's string.
    stored = Local(L"Thick");
    stored.SetString(L"Dick", kGerman);

    KQxLocaleStringDB& loaded = Stored({});
    LoadEmbedded(StoreEmbedded(stored), loaded);
    EXPECT_EQ(loaded.GetString(), L"Thick");
    EXPECT_EQ(VariantsOf(loaded), (Variants{{kGerman, L"Dick"}, {kEnglish, L"Thick"}}));
    // The map's entries must live in the document's segment as well, not just the string that
    // holds them.
    EXPECT_EQ(DMe::SegmentOf(&*loaded.GetLanguageMap().begin()), m_document->ModelSegment());
}

TEST_F(LocaleStringTest, ThePersistentStringEqualsWhatCoversItsVariants)
{
    const Variants two = {{kGerman, L"Dick"}, {kEnglish, L"Thick"}};
    const Variants three = {{kGerman, L"Dick"}, {kEnglish, L"Thick"}, {kFrench, L"Epais"}};
    // Equality is not symmetric. Between two filled strings each variant on the left must be found
    // on the right, so two equals three but three does not equal two.
    EXPECT_TRUE(Stored(two) == Stored(three));
    EXPECT_FALSE(Stored(three) == Stored(two));
    EXPECT_FALSE(Stored(two) == Global({{kGerman, L"Stark"}, {kEnglish, L"Thick"}}));
    // A document's string has no variants to look up, so its text is matched against the current
    // one, Thick.
    EXPECT_TRUE(Stored(three) == Local(L"Thick"));
    EXPECT_TRUE(Global(two) == Stored(three));
    EXPECT_TRUE(Stored({{kGerman, L"Dick"}}) == Stored({}));
    EXPECT_FALSE(Stored({}) == Local(L"Thick"));

    // Against a document's string, a global one is the one that must cover.
    KQxLocaleStringDB global;
    EXPECT_TRUE(Fill(global, three) == Stored(two));
}

} // namespace
