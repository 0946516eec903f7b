/*
 * Checks how KQxXmlElement parses, edits, saves and searches markup, mostly by comparing what goes
 * in with what comes back. Parse covers markup in memory, while a TempFolder holds the files for
 * load and save. Refusals surface as KQxXmlElement::exception, after which the earlier element or
 * file must be unchanged. Several tests repeat the same reads after an edit or after the root is
 * gone, because an element has to answer alike in each of these states.
 */
#include "platform/os/Files.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{

using namespace std::string_literals;

// Calling xml() with an argument parses, without one it writes. An exception from bad markup
// passes through to the test.
KQxXmlElement Parse(std::wstring_view markup)
{
    KQxXmlElement element;
    element.xml(markup);
    return element;
}

// A depth of 2 gives "<a><a></a></a>", and a depth of 0 gives an empty string.
std::string NestedMarkup(int depth)
{
    std::string opening;
    std::string closing;
    while (depth-- > 0)
    {
        opening += "<a>";
        closing += "</a>";
    }
    return opening + closing;
}

TEST(XmlElement, FileIsIndentedUtf8WithCommentsFirstAndAttributesInTheirOrder)
{
    KQxXmlElement root(L"Layers");
    root[L"z"] = 1;
    // Tab, carriage return and line feed have to be written as character references, since a
    // parser turns literal ones in an attribute into spaces.
    root[L"a"] = L"\u00E9\t\r\n";
    // Assigning again replaces the value in place, so z stays ahead of a in the file.
    root[L"z"] = 0.1;
    root.push_back(KQxXmlElement());
    // A comment may neither contain two hyphens in a row nor end in one, so the writer puts a
    // space after a hyphen in both places. It is added after the child but written before it.
    root.comment(L"a --> b-");
    const TempFolder folder;

    root.save(folder.Path(L"a.xml"));

    EXPECT_EQ(folder.Read(L"a.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                     "<Layers z=\"0.1\" a=\"\xC3\xA9&#9;&#13;&#10;\">\n"
                                     "  <!--a - -> b- -->\n"
                                     "  <Element/>\n"
                                     "</Layers>\n");
    KQxXmlElement read;
    read.load(folder.Path(L"a.xml"));
    ASSERT_EQ(read.size(), 1u);
    // The line breaks and indentation that save added must not come back as text.
    EXPECT_EQ(read.text(), L"");
    EXPECT_EQ(read.begin()->url(), folder.Path(L"a.xml"));
}

TEST(XmlElement, EveryTextSurvivesAFileWithOrWithoutChildren)
{
    const TempFolder folder;
    for (const std::wstring text : {L"", L" ", L"\r\n\t", L"  a\r\nb\n", L"<&amp;]]>\"'", L"\x01\U0001F600\uFFFF"})
    {
        KQxXmlElement leaf(L"Leaf");
        leaf[L"Value"] = text;
        leaf.text(text);
        // The copy keeps the attribute and text of the leaf, so the same text is tried once beside
        // a child and once alone.
        KQxXmlElement root = leaf;
        root.push_back(leaf);
        root.save(folder.Path(L"a.xml"));

        KQxXmlElement read;
        read.load(folder.Path(L"a.xml"));
        EXPECT_EQ(read[L"Value"].str(), text);
        EXPECT_EQ(read.text(), text);
        EXPECT_EQ(read.find(L"Leaf")->text(), text);
    }
}

TEST(XmlElement, ReadsWhatOtherWritersProduce)
{
    const TempFolder folder;
    // The s suffix keeps the zero bytes of the UTF-16 sample, which a plain literal converted to a
    // string would lose from the first one on. The samples reach the same letter through a byte
    // order mark, a declared encoding, a character reference and a literal section.
    for (const std::string& content : {"\xEF\xBB\xBF<a>\xC3\xA9</a>\r\n"s, "\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0"s,
                                       "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>"s,
                                       "<!--c--><?pi?><a>&#xE9;</a>"s, "<a><![CDATA[\xC3\xA9]]></a>"s})
    {
        KQxXmlElement element;
        element.load(folder.Write(L"a.xml", content));
        EXPECT_EQ(element.text(), L"\u00E9") << content;
    }
}

TEST(XmlElement, NamesAndValuesOfAnyEncodingOutliveTheRootTheyWereReadWith)
{
    const TempFolder folder;
    // The digits 5 and 0 are hex escapes because a digit typed straight after \0 would be taken
    // into that octal escape.
    const std::string utf16 = "\xFF\xFE<\0r\0>\0<\0b\0 \0v\0=\0'\0\xE9\0&\0#\0\x35\0\x30\0;\0'\0/\0>\0<\0/\0r\0>\0"s;
    for (const std::string& content :
         {"<r><b v='\xC3\xA9&#50;'/></r>"s, "<r><b v='\xC3\xA9&#50;'><![CDATA[]]></b></r>"s,
          "<?xml version='1.0' encoding='ISO-8859-1'?><r><b v='\xE9&#50;'/></r>"s, utf16})
    {
        std::optional<KQxXmlElement> child;
        {
            KQxXmlElement root;
            root.load(folder.Write(L"a.xml", content));
            // The copy has to hold on to whatever it needs, since the root is destroyed at the end
            // of this block.
            child = *root.begin();
        }
        EXPECT_TRUE(child->nameIsEqual(L"b")) << content;
        // The reference &#50; is the digit 2, so the value mixes a letter that depends on the
        // encoding with one that the parser has to decode.
        EXPECT_EQ((*child)[L"v"].as_str(), L"\u00E92") << content;
    }
}

TEST(XmlElement, WhiteSpaceIsTextUnlessItLaysOutMarkup)
{
    // The text expected of the root and of its first child, the latter empty where there is no
    // child.
    struct Case
    {
        const wchar_t* markup;
        const wchar_t* text;
        const wchar_t* childText;
    };
    // A literal section is text, and a processing instruction is no markup: the white space beside either stays.
    constexpr Case kCases[] = {
        {L"<a>  </a>", L"  ", L""},
        {L"<a> <b/> <!--c--> </a>", L"", L""},
        {L"<a> <![CDATA[x]]> </a>", L" x ", L""},
        {L"<a><![CDATA[x]]> </a>", L"x ", L""},
        {L"<a> <?pi?> </a>", L"  ", L""},
        {L"<a> <?pi?></a>", L" ", L""},
        {L"<?xml version='1.0'?>\n<a>\n  <b>\t<?pi?>\n</b>\n</a>\n", L"", L"\t\n"},
        {L"<a>\n  <b> <![CDATA[]]></b>\n</a>", L"", L" "},
    };
    // In the case with the indented b, the tab and the line feed around the processing instruction
    // join to L"\t\n" as text of b, while the white space around b itself is layout and
    // disappears.
    for (const auto& [markup, text, childText] : kCases)
    {
        const KQxXmlElement element = Parse(markup);
        EXPECT_EQ(element.text(), text) << markup;
        EXPECT_EQ(element.empty() ? L"" : element.begin()->text(), childText) << markup;
    }
}

TEST(XmlElement, BadFilesThrowAndLeaveTheElementAlone)
{
    const TempFolder folder;
    KQxXmlElement element(L"Old");
    EXPECT_THROW(element.load(folder.Path(L"missing.xml")), KQxXmlElement::exception);
    // The bytes C3 97 are valid UTF-8 for the multiplication sign, which no XML name may contain,
    // whereas a lone E9 is not UTF-8 at all. The nesting of 257 is one level past the limit, and
    // that of 100'000 would exhaust the stack of a parser that recursed without one.
    for (const std::string& content : {""s,
                                       "<a>"s,
                                       "<a></b>"s,
                                       "<a/><b/>"s,
                                       "<a/>text"s,
                                       "<a/>x"s,
                                       "<a/>\n<!--c-->x"s,
                                       "<a b='1' b='2'/>"s,
                                       "<a b='<'/>"s,
                                       "<a>&</a>"s,
                                       "<a>&unknown;</a>"s,
                                       "<a>&#0;</a>"s,
                                       "<a>&#xD800;</a>"s,
                                       "<a>\xE9</a>"s,
                                       "<a\xC3\x97/>"s,
                                       "<a \xC3\x97='1'/>"s,
                                       "<a b='\xE9'/>"s,
                                       "<a b='&c;'/>"s,
                                       "<a$/>"s,
                                       "<a -b='1'/>"s,
                                       "<!DOCTYPE a [<!ENTITY e SYSTEM 'other.xml'>]><a/>"s,
                                       NestedMarkup(257),
                                       NestedMarkup(100'000)})
        EXPECT_THROW(element.load(folder.Write(L"a.xml", content)), KQxXmlElement::exception) << content.substr(0, 60);
    // One element went through all the failed loads, so a single load that cleared or half filled
    // it would show here.
    EXPECT_EQ(element.xml(), L"<Old/>");

    element.load(folder.Write(L"a.xml", NestedMarkup(256)));
    EXPECT_NO_THROW(element.xml());
    KQxXmlElement tooDeep;
    // Adding a parent makes 257 levels out of the 256 that were just accepted. push_back takes
    // them, and the limit strikes when the markup is written.
    tooDeep.push_back(element);
    EXPECT_THROW(tooDeep.xml(), KQxXmlElement::exception);
}

TEST(XmlElement, AFailedSaveLeavesTheOldFile)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"a.xml", "old");
    KQxXmlElement badAttribute;
    // Written unchecked, this name would turn into two attributes, a='1' and b="2".
    badAttribute[L"a='1' b"] = 2;
    KQxXmlElement badText;
    // The s suffix keeps the zero character inside the text, which XML cannot express even as a
    // reference.
    badText.text(L"a\0b"s);
    for (const KQxXmlElement& bad :
         {KQxXmlElement(L"Two words"), KQxXmlElement(L"1st"), KQxXmlElement(L""), badAttribute, badText})
    {
        KQxXmlElement root;
        // The bad element is a child, so the error arises when part of the markup may already have
        // been produced. The old file must survive that too.
        root.push_back(bad);
        EXPECT_THROW(root.save(path), KQxXmlElement::exception);
    }
    ASSERT_TRUE(HNx::SetFileReadOnly(path, true));
    EXPECT_THROW(KQxXmlElement().save(path), KQxXmlElement::exception);
    EXPECT_EQ(folder.Read(L"a.xml"), "old");
}

TEST(XmlElement, TypedAttributesReadBackAndMissingOnesAreZero)
{
    KQxXmlElement element = Parse(L"<a word='True' huge='99999999999'/>");
    element[L"int"] = -5;
    element[L"unsigned"] = 0xFFFFFFFFu;
    element[L"bool"] = true;
    // A third needs up to 17 significant digits to read back as the same double, so a shorter
    // format would fail the exact comparison.
    for (const double value : {1.0 / 3, 1e-300, -HUGE_VAL})
        EXPECT_EQ((element[L"double"] = value).as_double(), value);
    EXPECT_EQ(element[L"int"].as_int(), -5);
    EXPECT_EQ(element[L"unsigned"].as_uint(), 0xFFFFFFFFu);
    // Values past 32 bits saturate instead of wrapping.
    EXPECT_EQ(element[L"huge"].as_long(), INT32_MAX);
    EXPECT_EQ(element[L"bool"].str(), L"1");
    EXPECT_TRUE(element[L"bool"].as_bool() && element[L"word"].as_bool());
    EXPECT_EQ(element[L"word"].as_int(), 0);
    EXPECT_FALSE(element[L"missing"].as_bool());
    // Reading the attribute on the line above must not have created it.
    EXPECT_FALSE(element[L"missing"].exists());
}

TEST(XmlElement, TruthIsTrueOrANumberButZeroReadAlikeBeforeAndAfterAChange)
{
    // Hexadecimal is not understood, so L"0x1" reads as the 0 before the x, while L"1x" reads as
    // 1. L"1e-999" underflows to zero and is false.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"0", false},   {L"1", true},      {L" 1", true}, {L"01", true},      {L"00", false},
        {L"0.5", true},  {L"1e0", true},    {L"10", true}, {L"1e-999", false}, {L"-0", false},
        {L"0x1", false}, {L" TRUE ", true}, {L"1x", true}, {L"yes", false},    {L"", false}};
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(text));
        KQxXmlElement element = Parse(L"<a v='"s + text + L"'/>");
        EXPECT_EQ(element[L"v"].as_bool(), expected);
        // Changing another attribute must not alter how v is read.
        element[L"w"] = true;
        EXPECT_EQ(element[L"v"].as_bool(), expected);
    }
}

TEST(XmlElement, AttributesOutliveTheirRootAndReadAlikeBeforeAndAfterAChange)
{
    for (const std::wstring name : {L"Size", L"Gr\u00F6\u00DFe"})
    {
        // The root is a temporary that dies with this statement, leaving the copied child on its
        // own. In t, &amp;lt; must be decoded once, to &lt;, and not a second time to a bare
        // bracket.
        KQxXmlElement element = *Parse(L"<r><a " + name + L"='&#50;.5' t='\u00E9&amp;lt;' far='-inf'/></r>").begin();
        // The first pass reads the element as parsed and ends by adding an attribute, the second
        // reads it as changed. The second assignment finds the attribute present, so the final
        // markup holds it once.
        for (const bool isChanged : {false, true})
        {
            EXPECT_EQ(element[name].as_double(), 2.5);
            EXPECT_EQ(element[name].as_int(), 2);
            EXPECT_EQ(element[L"far"].as_double(), -HUGE_VAL);
            EXPECT_EQ(element[L"t"].as_str(), L"\u00E9&lt;");
            EXPECT_TRUE(element[name].exists());
            EXPECT_EQ(element[L"new"].exists(), isChanged);
            EXPECT_EQ(element[L"new"].as_bool(), isChanged);
            element[L"new"] = true;
        }
        EXPECT_EQ(element.xml(), L"<a " + name + L"=\"2.5\" t=\"\u00E9&amp;lt;\" far=\"-inf\" new=\"1\"/>");
    }
}

TEST(XmlElement, EachReadElementKeepsItsOwnAttributesAndCopiesAreEditedApart)
{
    // The names n and m recur in different orders, and b has no attributes between two elements
    // that do, so a read that strayed into a neighbour's attributes would give a wrong value.
    const KQxXmlElement root = Parse(L"<r n='0'><a n='1' m='a'/><b/><c n='3'><d m='d' n='4'/></c></r>");
    const KQxXmlElement& c = *root.find(L"c");
    EXPECT_EQ(root[L"n"].as_int(), 0);
    EXPECT_EQ(root.find(L"a")->xml(), L"<a n=\"1\" m=\"a\"/>");
    EXPECT_FALSE((*root.find(L"b"))[L"n"].exists());
    EXPECT_EQ(c[L"n"].as_int(), 3);
    EXPECT_EQ(c.begin()->xml(), L"<d m=\"d\" n=\"4\"/>");

    KQxXmlElement copy = c;
    // Neither this edit nor the one in the child may show in c, so a copy must not share its
    // children.
    copy[L"n"] = 5;
    (*copy.begin())[L"m"] = L"e";
    EXPECT_EQ(copy.xml(), L"<c n=\"5\"><d m=\"e\" n=\"4\"/></c>");
    EXPECT_EQ(c.xml(), L"<c n=\"3\"><d m=\"d\" n=\"4\"/></c>");
}

TEST(XmlElement, AnElementThatWasMovedFromReadsNothingOfItsFormerDocument)
{
    KQxXmlElement source = Parse(L"<Layers n='1'/>");
    KQxXmlElement target = std::move(source);
    // Overwriting the target leaves nothing else to keep the parsed document alive, so a source
    // that still pointed into it would be caught reading freed memory or its old name.
    target = KQxXmlElement();
    EXPECT_FALSE(source.nameIsEqual(L"Layers"));
    EXPECT_NE(source.name(), L"Layers");
    EXPECT_FALSE(source[L"n"].exists());
}

TEST(XmlElement, XPathStartsAtTheElement)
{
    const KQxXmlElement object =
        Parse(L"<Object>x<A/><Set><W Type='Integer'>5</W><N Type='String'>n</N></Set></Object>");
    // An absolute path treats the element as the top of the document. An attribute or text node
    // that matches is answered with the element that holds it, the first in document order:
    // L"//@Type" finds W before N.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"Set/*[@Type='String']", L"N"},
                                                               {L"/Object[Set/W > 4]", L"Object"},
                                                               {L"//@Type", L"W"},
                                                               {L"//N/text()", L"N"},
                                                               {L"/", L"Object"}};
    for (const auto& [xpath, name] : cases)
        EXPECT_EQ(object.SelectSingleNode(xpath).value().name(), name);
    // An expression that matches nothing gives an empty result, here because 5 is not above 5. One
    // that is malformed, or that yields a number and not nodes, throws.
    EXPECT_FALSE(object.SelectSingleNode(L"Set[W > 5]"));
    for (const std::wstring& xpath : {L""s, L"Set["s, L"count(Set)"s, std::wstring(100'000, L'(')})
        EXPECT_THROW(object.SelectSingleNode(xpath), KQxXmlElement::exception);
}

} // namespace
