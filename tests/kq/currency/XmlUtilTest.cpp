/*
 * Checks that colours, translatable strings, localized labels and edit records come back unchanged
 * from the text that stands for them in XML attributes. Most tests pair a writer with its reader
 * and compare the outcome with the starting value, while others read short or malformed text and
 * check what is kept and what is reported. The last test writes in one process and reads in
 * another that has a different language and number format, so the text may depend on neither.
 */
#include "kq/currency/XmlUtil.h"

#include "kq/currency/KQxInternalNameUtil.h"
#include "kq/currency/KQxLocaleString.h"
#include "kq/currency/KQxObjectEditRecord.h"
#include "kq/currency/KQxStyleLanguage.h"
#include "platform/database/HNxTranslatingString.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxResult.h"
#include "platform/util/ScopeGuards.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/HostTest.h"
#include "tests/support/StoredForms.h"
#include "tests/support/Xml.h"

#include <gmock/gmock.h>

namespace
{

TEST(ColorTextTest, HasTenDigitsAndIgnoresWhatFollowsTheFourthNumber)
{
    // The text must give back the same float. 0.1f is really 0.10000000149..., which ten
    // significant digits write as 0.1000000015, and nine digits are already enough to tell any two
    // floats apart. That is why the comparison below can be exact.
    const PLxColor color{1, 0.1f, 0.25f, 1e-7f};
    EXPECT_EQ(XmlUtil::ToString(color), L"1 0.1000000015 0.25 1.000000012e-07");

    const HNxResultMessageParent scope;
    KQxXmlElement element;
    // The leading tab is skipped, and the word after the fourth number causes neither an error nor
    // a message.
    element[L"Color"] = L"\t" + XmlUtil::ToString(color) + L" more";
    EXPECT_EQ(XmlUtil::GetColor(element, L"Color"), color);
    EXPECT_FALSE(scope.HasPendingMessages());
}

TEST(ColorTextTest, AShortTextGivesZerosAndReportsWhereItStands)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"a.xml", "<Style Color='0.2 0.4 0.6'/>");
    KQxXmlElement element = LoadXml(path);
    const HNxResultMessageParent scope;

    // Three numbers where four are needed give a default colour. The three that could be read are
    // not kept.
    EXPECT_EQ(XmlUtil::GetColor(element, L"Color"), PLxColor());

    ASSERT_EQ(scope.PendingMessages().size(), 1u);
    const HNxResult& result = scope.PendingMessages().front();
    EXPECT_EQ(std::tuple(result.Code(), result.Source(), result.Line()),
              std::tuple(0xE02F0007, "currency\\KQxXmlElement", 96));
    // The arguments are the attribute, the expected type, the whole offending text and the path.
    // The path is known only because the element was loaded from a file, so this test does not
    // build it in memory.
    EXPECT_THAT(result.Arguments(), testing::ElementsAre(L"Color", L"float", L"0.2 0.4 0.6", path));
}

using TranslatingStringTest = HostTest;

// Renaming replaces only the visible text. The translator, the number 2 and the suffix stay in the
// string, and the attribute texts below still show them.
HNxTranslatingString Renamed(std::wstring_view text, std::wstring_view suffix = {})
{
    HNxTranslatingString string(&KQxInternalNameUtil::BendTagStringTranslator(), 2, suffix);
    string.Rename(text);
    return string;
}

HNxTranslatingString Read(std::wstring_view text)
{
    KQxXmlElement element;
    element[L"VisibleName"] = text;
    return XmlUtil::ReadTranslatingStringAttribute(element, L"VisibleName");
}

TEST_F(TranslatingStringTest, TranslatorsAreFoundByNameOnceTheLibraryIsLoaded)
{
    const HNxStringTranslator* translator = HNxStringTranslator::Translator("CropView");
    ASSERT_EQ(translator, &KQxInternalNameUtil::CropViewLineStringTranslator());
    EXPECT_EQ(HNxTranslatingString(translator, 3, L" (old)").GetString(), L"Crop Line3 (old)");
    {
        // The translator can be found by name only while it exists, so the lookup after this block
        // must give null and not a dangling pointer.
        const HNxMorvelinStringTranslator temporary("Temporary", 0x602F0036);
        EXPECT_EQ(HNxTranslatingString("Temporary", 0, L"").GetString(), L"Table");
    }
    EXPECT_EQ(HNxStringTranslator::Translator("Temporary"), nullptr);
}

TEST_F(TranslatingStringTest, SurvivesItsAttributeTextAndItsStoredForm)
{
    // The fields are the text, a flag that is 1 after a rename, the number, the suffix and the
    // translator's name. A space in the text becomes a backslash, and an empty suffix becomes
    // NullString. A suffix keeps its own spaces, as in the last case, where the name is what
    // follows the final space.
    const std::pair<HNxTranslatingString, const wchar_t*> cases[] = {
        {HNxTranslatingString("BendTag", 0, L""), L"Bend\\Tag 0 0 NullString BendTag"},
        {HNxTranslatingString("Unknown", 7, L"x"), L"Unknown7x 0 7 x Unknown"},
        {HNxTranslatingString(), L" 0 0 NullString "},
        {Renamed(L"My own\ttag"), L"My\\own\ttag 1 2 NullString BendTag"},
        {Renamed(L""), L" 1 2 NullString BendTag"},
        {Renamed(L"a", L" two  words "), L"a 1 2  two  words  BendTag"},
    };
    for (const auto& [string, text] : cases)
    {
        EXPECT_EQ(XmlUtil::WriteTranslatingStringAttribute(string), text);
        EXPECT_EQ(Read(text), string) << text;
        HNxTranslatingString loaded;
        LoadEmbedded(StoreEmbedded(string), loaded);
        EXPECT_EQ(loaded, string) << text;
    }
}

TEST_F(TranslatingStringTest, ReadingStopsAtTheFirstBadField)
{
    EXPECT_EQ(Read(L""), HNxTranslatingString());
    // The flag 2 is invalid, so nothing is taken from the text, not even the fields after the
    // flag.
    EXPECT_EQ(Read(L"a 2 3 s BendTag"), HNxTranslatingString());
    EXPECT_EQ(Read(L"a 0 3 s"), HNxTranslatingString("", 3, L"s"));
    // The flag 1 has already made "a b" the text when the unreadable number x ends the reading, so
    // the translator's name stays empty.
    EXPECT_EQ(Read(L"a\\b 1 x s BendTag").GetString(), L"a b");
    EXPECT_EQ(Read(L"a\\b 1 x s BendTag").TranslatorInternalName(), "");
}

using XmlValuesTest = HostTest;

// Under this facet a wide stream writes 1234.5 as "1.234,5". A reader or writer that relied on the
// global locale would therefore get the numbers below wrong.
struct DecimalComma : std::numpunct<wchar_t>
{
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(XmlValuesTest, AFileReadsBackUnderAnotherLanguageAndADecimalComma)
{
    constexpr LANGID kGerman = 1031;
    const PLxColor color{0.1f, 0.25f, 0.5f, 1};
    const KrGePoint3d point{1234.5, -0.25, 0};
    InAnotherProcess([&] {
        KQxXmlElement root(L"Values");
        KQxLocaleString label;
        label.SetString(L"Thin", kEnglishUnitedStates);
        label.SetString(L"D\u00FCnn", kGerman);
        label.SaveAttributes(root, L"Label");
        root[L"Color"] = XmlUtil::ToString(color);
        root[L"Name"] = XmlUtil::WriteTranslatingStringAttribute(Renamed(L"My tag"));
        KQxObjectEditRecord record(L"Edit", 1234.5);
        record[L"At"] = point;
        KQxXmlElement edit;
        record.SaveToKQxXmlElement(edit);
        root.push_back(edit);
        root.save(m_folder.Path(L"Values.xml"));
    });

    const ScopedValue running(HNx::Settings().runningLanguage, kGerman);
    // The zero makes GetCurrentLCID take up the language set just above instead of one fetched
    // earlier.
    const ScopedValue fetched(KQxStyleLanguage::c_CurrentLocale, 0);
    ASSERT_EQ(KQxStyleLanguage::GetCurrentLCID(), kGerman);
    // The locale owns the facet and deletes it. The previous locale has to be put back because the
    // global one would outlast this test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const ScopeExit restore([&] { std::locale::global(previous); });

    KQxXmlElement root = LoadXml(m_folder.Path(L"Values.xml"));
    KQxLocaleString label;
    label.LoadAttributes(root, 1, L"Label");
    KQxObjectEditRecord record;
    record.LoadFromKQxXmlElement(*root.find(L"Edit"));
    EXPECT_EQ(label.GetString(), L"D\u00FCnn");
    EXPECT_EQ(XmlUtil::GetColor(root, L"Color"), color);
    EXPECT_EQ(XmlUtil::ReadTranslatingStringAttribute(root, L"Name"), Renamed(L"My tag"));
    EXPECT_EQ(record.value().as_double(), 1234.5);
    EXPECT_EQ(record[L"At"].as_KrGePoint3d(), point);
    EXPECT_EQ(KQxObjectEditRecord::value_type(1234.5).as_HNxString16(), L"1234.5");
}

} // namespace
