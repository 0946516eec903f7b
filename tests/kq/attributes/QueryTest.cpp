/*
 * Checks which proxies, sets and attributes a pattern selects, and what XML the manager writes for
 * them and searches by XPath. The fixture starts with one set on Body(0); each test adds
 * attributes, fills in an ATxPattern and compares the matches in the order in which things were
 * added. One pointer type covers the three manager queries, so a test can run the same pattern
 * through all of them. The XML tests use the same fixture under another name.
 */
#include "kq/attributes/ATxRegExpComparator.h"
#include "platform/com/RegExp.h"
#include "platform/util/HNxString.h"
#include "tests/kq/attributes/AttributeFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class QueryTest : public AttributeTest
{
protected:
    using Query = HRESULT (ATxAttribMgr::*)(std::wstring_view, const ATxPattern&, ATxMatches&) const;
    // Ordered from proxies down to attributes. EachQueryAnswersAtItsOwnLevel unpacks the array by
    // position, so the order can't change alone.
    static constexpr Query kQueries[] = {&ATxAttribMgr::QueryProxies, &ATxAttribMgr::QueryAttributeSets,
                                         &ATxAttribMgr::QueryAttributes};

    /// The names of the matching attributes, each followed by a blank.
    std::wstring NamesOf(const ATxPattern& pattern) const
    {
        // Asks the set itself and not the manager. Joining the names lets one comparison check
        // both which attributes match and their order.
        ATxMatches matches;
        EXPECT_EQ(m_set.QueryAttributes(pattern, matches), S_OK);
        std::wstring names;
        for (const ATxMatch& match : matches)
            names += match.attribute->GetName() + L' ';
        return names;
    }

    // Checks the result code here, so tests of failing patterns can ignore the matches returned.
    ATxMatches Run(Query query, std::wstring_view setNames, const ATxPattern& pattern, HRESULT expected = S_OK) const
    {
        ATxMatches matches;
        EXPECT_EQ((Manager().*query)(setNames, pattern, matches), expected);
        return matches;
    }

    // Must be declared before m_proxy: adding this set makes the first proxy, which the next
    // member then takes from the list.
    ATxAttributeSet& m_set = SampleAttributes::AddSet(Body(0), L"Data");
    ATxProxy* m_proxy = Root().Proxies().at(0);
};

using XmlTest = QueryTest;

TEST_F(QueryTest, SimplePatternsIgnoreCaseAndExpressionsHeedIt)
{
    for (const wchar_t* name : {L"COLOR", L"colour", L"col", L"a.b", L"axb", L"x1a", L"N[", L"\u00C4rger"})
        m_set.AddAttribute(name);
    // Lists the names in the order in which they are added above, so the two must change together.
    const std::wstring all = L"COLOR colour col a.b axb x1a N[ \u00C4rger ";
    // Plain text, with or without * or .* at its end, is literal and ignores case: Col* finds
    // COLOR, Col doesn't find colour, and the dot in a.b stands for itself. Other patterns are
    // expressions that heed case and match anywhere: (ol) finds colour but not COLOR, and ^a.b$
    // also finds axb. 1b* is such an expression and needs no b, so the 1 in x1a is enough. N[ is
    // found only by its exact text, so n[ finds nothing. An empty pattern also finds nothing.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"*", all},
        {L".*", all},
        {L"Col*", L"COLOR colour col "},
        {L"Colo.*", L"COLOR colour "},
        {L"Col", L"col "},
        {L"\u00E4*", L"\u00C4rger "},
        {L"a.b", L"a.b "},
        {L"a.b*", L"a.b "},
        {L"(ol)", L"colour col "},
        {L"^a.b$", L"a.b axb "},
        {L"1b*", L"x1a "},
        {L"N[", L"N[ "},
        {L"n[", L""},
        {L"", L""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(NamesOf({.matchName = true, .valid = true, .name = name}), expected) << name;
}

TEST_F(QueryTest, ValuesAreComparedExactlyOrByTheComparator)
{
    m_set.AddAttribute(L"Long")->GetData().SetString(L"abcdef");
    m_set.AddAttribute(L"Upper")->GetData().SetString(L"ABC");
    m_set.AddAttribute(L"Odd")->GetData().SetString(L"(A.C)");
    m_set.AddAttribute(L"Five")->GetData().SetInteger(5);
    const ATxValue five(5), text(L"ABC");
    EXPECT_EQ(NamesOf({.value = &text, .matchValue = true, .valid = true}), L"Upper ");
    // Name and value must both match: Long exists, but holds another text.
    EXPECT_EQ(NamesOf({.value = &text, .matchValue = true, .matchName = true, .valid = true, .name = L"Long"}), L"");

    ATxRegExpComparator comparator(&Manager());
    // The pattern keeps pointers, so the value and the comparator must outlive it, and each later
    // Init takes effect without touching the pattern.
    ATxPattern pattern{.value = &five, .comparator = &comparator, .matchValue = true, .valid = true};
    EXPECT_EQ(NamesOf(pattern), L"Five ");
    // The comparator's text applies to string values only. Five is still matched because its
    // number equals the pattern's value.
    comparator.Init(L"abc*");
    EXPECT_EQ(NamesOf(pattern), L"Long Upper Five ");
    // Unlike in a name pattern, the parentheses and the dot are plain characters here and case is
    // ignored. As an expression it would have found the abc in abcdef as well.
    comparator.Init(L"(a.c)");
    EXPECT_EQ(NamesOf(pattern), L"Odd Five ");
    // With a comparator but no value everything matches. Without a comparator the same pattern is
    // an error, as BadPatternsFailEveryQuery shows.
    pattern.value = nullptr;
    EXPECT_EQ(NamesOf(pattern), L"Long Upper Odd Five ");
}

TEST_F(QueryTest, EachQueryAnswersAtItsOwnLevel)
{
    ATxAttribute* width = m_set.AddAttribute(L"Width");
    ATxAttributeSet& empty = SampleAttributes::AddSet(Body(0), L"Draft");
    ATxAttributeSet& other = SampleAttributes::AddSet(Face(0), L"Other");
    ATxAttribute* otherWidth = other.AddAttribute(L"Width");
    ATxProxy* otherProxy = Root().Proxies().at(1);
    const auto [proxies, sets, attributes] = kQueries;

    // Neither filterSets nor matchName is on, so the set name and the attribute name are ignored.
    // That is why the unclosed parenthesis does no harm.
    ATxPattern pattern{.valid = true, .name = L"width"};
    EXPECT_THAT(Run(proxies, L"(", pattern), ElementsAre(ATxMatch{.proxy = m_proxy}, ATxMatch{.proxy = otherProxy}));
    EXPECT_THAT(Run(attributes, L"", pattern),
                ElementsAre(ATxMatch{width, &m_set, m_proxy}, ATxMatch{otherWidth, &other, otherProxy}));
    // Now the set name counts and leaves out Other. Draft is found although it has no attributes,
    // since the attribute name is still ignored.
    pattern.filterSets = true;
    EXPECT_THAT(Run(sets, L"d*", pattern),
                ElementsAre(ATxMatch{nullptr, &m_set, m_proxy}, ATxMatch{nullptr, &empty, m_proxy}));
    pattern.matchName = true;
    EXPECT_THAT(Run(sets, L"^D", pattern), ElementsAre(ATxMatch{nullptr, &m_set, m_proxy}));
    // The proxy has a set named Draft and an attribute named Width, but not in the same set, so it
    // doesn't match.
    EXPECT_THAT(Run(proxies, L"Draft", pattern), IsEmpty());
}

TEST_F(QueryTest, ALongListIsSearchedToItsEnd)
{
    // Every third of 100 proxies gets the attribute, for i = 0, 3, up to 99, which makes 34. The
    // last proxy is one of them, so a search that stops early loses it.
    for (int i = 0; i < 100; ++i)
    {
        ATxProxy* proxy = AddProxy(Body(1));
        if (i % 3 == 0)
            proxy->AddAttributeSet(L"Data", false)->AddAttribute(L"N");
    }
    const ATxMatches matches = Run(&ATxAttribMgr::QueryAttributes, L"", {.valid = true});
    ASSERT_EQ(matches.size(), 34u);
    EXPECT_EQ(matches.back().proxy, Root().Proxies().back());
}

TEST_F(QueryTest, BadPatternsFailEveryQuery)
{
    // The many ways to split 60 letters into ones and twos all fail at the final exclamation mark.
    // The expression below would try them one after another, so it has to be given up as too
    // complex.
    m_set.AddAttribute(std::wstring(60, L'a') + L'!');
    for (const Query query : kQueries)
    {
        // Without the valid mark a pattern is refused, however good its name is.
        Run(query, L"", {.matchName = true, .name = L"*"}, E_UNEXPECTED);
        Run(query, L"", {.matchValue = true, .valid = true}, E_INVALIDARG);
        // The same set name was harmless without filterSets; here it is compiled and its syntax
        // error comes through.
        Run(query, L"(", {.filterSets = true, .valid = true}, REGEXP_E_SYNTAX);
        Run(query, L"", {.matchName = true, .valid = true, .name = L"^(a|aa)+$"}, REGEXP_E_TOOCOMPLEX);
    }
}

TEST_F(XmlTest, EachTypeHasItsText)
{
    // Three bytes fill four Base64 characters exactly, so Some needs no padding. With a count of 0
    // the element is written empty but keeps its type.
    constexpr uint8_t kBytes[] = {0x61, 0x62, 0x63};
    m_set.AddAttribute(L"Width")->GetData().SetInteger(-5);
    m_set.AddAttribute(L"Tiny")->GetData().SetDouble(1e-7);
    m_set.AddAttribute(L"Note")->GetData().SetString(L"a<b");
    m_set.AddAttribute(L"Some")->GetData().SetBytes(kBytes, 3);
    m_set.AddAttribute(L"None")->GetData().SetBytes(kBytes, 0);
    std::wstring text;
    Manager().AttributeSetAsXMLText(&m_set, text);
    EXPECT_EQ(text, LR"(<Element><Data><Width Type="Integer">-5</Width><Tiny Type="Double">1e-07</Tiny>)"
                    LR"(<Note Type="String">a&lt;b</Note><Some Type="ByteArray">YWJj</Some><None Type="ByteArray"/>)"
                    LR"(</Data></Element>)");

    // A key of 70,000 bytes is left out together with KeySize and UsesContext, so the text alone
    // doesn't show that there is a key.
    const ATxProxy blank, oversized(7, Bytes(70'000), true);
    EXPECT_EQ(XmlOf(&blank), LR"(<Object Type="-1" NamedObject="0" KeySize="0" Key="" UsesContext="0"/>)");
    EXPECT_EQ(XmlOf(&oversized), LR"(<Object Type="7" NamedObject="0"/>)");
}

TEST_F(XmlTest, StreamsGetTheTextAsUtf16)
{
    ATxAttribute* attribute = m_set.AddAttribute(L"N");
    // Lies beyond the first 65,536 code points, so it takes two UTF-16 units.
    attribute->GetData().SetString(L"\U0001F529");
    const auto stream = MakeCom<MemoryStream>();
    Manager().AttributeAsXML(attribute, stream.Get());
    const std::u16string expected = u"<Element><N Type=\"String\">\U0001F529</N></Element>";
    // Compares the whole stream, so a byte order mark or a closing null would fail. The size
    // counts units of two bytes, hence the factor.
    EXPECT_EQ(HNx::AsText(stream->Contents()),
              std::string_view(reinterpret_cast<const char*>(expected.data()), 2 * expected.size()));
}

TEST_F(XmlTest, XPathSelectsProxiesUntilANameCannotStandInXml)
{
    m_set.AddAttribute(L"N");
    ATxAttributeSet& second = SampleAttributes::AddSet(Body(1), L"Data");
    ATxAttribute& attribute = *second.AddAttribute(L"N");
    const auto select = [&](const wchar_t* xpath, bool firstOnly = false) {
        ATxMatches matches;
        const HRESULT result = Manager().QueryProxiesByXPath(xpath, firstOnly, matches);
        return std::pair<HRESULT, int>(result, matches.size());
    };
    EXPECT_EQ(select(L"Data/N[@Type='Integer']"), std::pair(S_OK, 2));
    // Both proxies match this path, but the search stops after the first.
    EXPECT_EQ(select(L"/Object[@Type=256]", true), std::pair(S_OK, 1));
    EXPECT_EQ(select(L"Missing"), std::pair(S_OK, 0));
    EXPECT_EQ(select(L"Data["), std::pair(E_FAIL, 0));

    // None of these can be an element name. Written as it stands, the first would close its
    // element and open another.
    for (const wchar_t* name : {L"N/><Forged", L"two words", L".dot", L""})
    {
        attribute.SetName(name);
        const auto stream = MakeCom<MemoryStream>();
        Manager().asXML(&second, stream.Get());
        // Nothing at all is written, not even the part before the bad name.
        EXPECT_THAT(stream->Contents(), IsEmpty());
        EXPECT_EQ(XmlOf(Root().Proxies()[1]), L"");
        // The first proxy matches before the second one fails, and its match stays in the list. A
        // caller must therefore look at the result before using the matches.
        EXPECT_EQ(select(L"Data"), std::pair(E_FAIL, 1));
    }
}

} // namespace
