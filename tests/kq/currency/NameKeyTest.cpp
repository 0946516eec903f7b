/*
 * Tests the text form of object name keys in both directions: a chain of parents joined by
 * slashes, typed values in parentheses, and siblings joined by plus signs. Write and Read wrap the
 * formatter and the parser and expect success, which lets a test compare a text with its round
 * trip. EveryKind supplies sample values and InEveryPlace puts a sample into each position of a
 * larger line. The failure tests call the parser directly, since there the error is the result.
 */
#include "kq/currency/KQxObjectNameKey.h"
#include "platform/util/ScopeGuards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace
{

using Key = KQxObjectNameKey;

std::wstring Write(const Key& key, bool omitPrefix = false)
{
    std::wstring text;
    EXPECT_TRUE(key.GetFormattedString(text, omitPrefix).IsSuccess());
    return text;
}

std::unique_ptr<Key> Read(std::wstring_view text)
{
    auto key = std::make_unique<Key>();
    // The message is cut to 200 characters because the long chain in one of the tests has 800,005.
    EXPECT_EQ(Key::MakeObjectNameKey(text, *key).Line(), 0) << std::wstring(text.substr(0, 200));
    return key;
}

// Returns a bare pointer for SetOnk, SetParent or AddSibling to take over. A caller that keeps the
// key has to wrap it, as the sibling test does.
Key* NewKey(std::wstring_view word, std::wstring_view value)
{
    auto* key = new Key;
    key->SetKey(word);
    key->SetString(value);
    return key;
}

std::wstring Nested(int depth)
{
    // Each step wraps the text once, so depth 1 gives ONK.0/:Onk(ONK.0/:STR(core)).
    std::wstring text = L"ONK.0/:STR(core)";
    while (depth-- > 0)
        text = L"ONK.0/:Onk(" + text + L")";
    return text;
}

struct Kind
{
    std::wstring text;
    std::function<void(Key&)> set;
};

std::vector<Kind> EveryKind()
{
    // The first text holds a slash, a plus between spaces, a colon and a balanced pair of
    // parentheses, none of which may end the value. The guid is written as four 32-bit numbers in
    // little-endian memory order: 0002 and 0003 join to 0x00030002, which is 196610.
    std::vector<Kind> kinds = {
        {L"STR(a/b + (c): d)", [](Key& k) { k.SetString(L"a/b + (c): d"); }},
        {L"INTEGER(-2147483648)", [](Key& k) { k.SetInteger(INT32_MIN); }},
        {L"GUID([1 196610 4 4294967295])", [](Key& k) { k.SetGuid(HNxGUID("00000001-0002-0003-0400-0000FFFFFFFF")); }},
        {L"Onk(ONK.0/In.0:STR(x))", [](Key& k) { k.SetOnk(NewKey(L"In", L"x")); }},
        {L"POINT2([-0.000000 -2.500000])",
         [](Key& k) {
             k.SetPoint2({-0.0, -2.5});
         }},
        {L"POINT3([1.000000 -inf 3.000000])",
         [](Key& k) {
             k.SetPoint3({1, -INFINITY, 3});
         }},
        {L"LINE2([1.000000 2.000000] [0.600000 0.800000])",
         [](Key& k) {
             // The second pair is a direction, not an end point, and is scaled to length one: (3,
             // 4) has length 5 and becomes (0.6, 0.8). The ellipse axes further down are written
             // unscaled.
             k.SetLine2({{1, 2}, {3, 4}});
         }},
        {L"LINE3([1.000000 2.000000 3.000000] [0.000000 0.600000 0.800000])",
         [](Key& k) {
             k.SetLine3({{1, 2, 3}, {0, 3, 4}});
         }},
        {L"CIRCLE2([1.000000 2.000000] 3.000000)",
         [](Key& k) {
             k.SetCircle2Data({1, 2}, 3);
         }},
        {L"CIRCLE3([1.000000 2.000000 3.000000] 4.000000)",
         [](Key& k) {
             k.SetCircle3Data({1, 2, 3}, 4);
         }},
        {L"ELLIPSE2([1.000000 2.000000] 3.000000 4.000000 [5.000000 6.000000])",
         [](Key& k) {
             k.SetEllipse2Data({1, 2}, 3, 4, {5, 6});
         }},
        {L"ELLIPSE3([1.000000 2.000000 3.000000] 4.000000 5.000000 [6.000000 7.000000 8.000000])",
         [](Key& k) {
             k.SetEllipse3Data({1, 2, 3}, 4, 5, {6, 7, 8});
         }},
    };
    // The lambdas capture the type by value, as they run after the loop variable is gone.
    for (const auto type : {Key::kCurve2A, Key::kCurve2B, Key::kCurve2C, Key::kCurve2D})
        kinds.push_back(
            {L"CURVE2(" + std::to_wstring(type) + L" [1.000000 2.000000] [3.000000 4.000000] [5.000000 6.000000])",
             [=](Key& k) {
                 k.SetCurve2Data(type, {1, 2}, {3, 4}, {5, 6});
             }});
    for (const auto type : {Key::kCurve3A, Key::kCurve3B, Key::kCurve3C, Key::kCurve3D})
        kinds.push_back(
            {L"CURVE3(" + std::to_wstring(type) +
                 L" [1.000000 2.000000 3.000000] [4.000000 5.000000 6.000000] [7.000000 8.000000 9.000000])",
             [=](Key& k) {
                 k.SetCurve3Data(type, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
             }});
    return kinds;
}

/// A line with the kind in every place: as a parent, in a nested key and as a sibling.
std::wstring InEveryPlace(const Kind& kind)
{
    return L"ONK.0/Top.1:" + kind.text + L"/Name.2:Onk(ONK.0/P.3:STR(p)/:" + kind.text + L" + :INTEGER(1)) + :" +
           kind.text + L" + :STR(first)";
}

TEST(NameKeyTest, EveryKindIsWrittenAndReadBackInEveryPlace)
{
    for (const Kind& kind : EveryKind())
    {
        Key key;
        kind.set(key);
        EXPECT_EQ(Write(key), L"ONK.0/:" + kind.text);

        const auto read = Read(InEveryPlace(kind));
        EXPECT_EQ(Write(*read), InEveryPlace(kind));
        ASSERT_EQ(read->SiblingCount(), 2u);
        // The sibling written last has index 0, so STR(first) is at 0 and the tested kind at 1.
        EXPECT_EQ(read->GetSibling(1)->GetType(), key.GetType());
        EXPECT_EQ(read->GetParent()->GetType(), key.GetType());
        EXPECT_EQ(read->GetOnk()->GetType(), key.GetType());
    }
}

TEST(NameKeyTest, GettersReturnTheFieldsInTheirOrder)
{
    KrGePoint2d centre;
    KrGeVector2d axis;
    double major = 0;
    double minor = 0;
    Read(L"ONK.0/:ELLIPSE2([1 2] 3 4 [5 6])")->GetEllipse2Data(centre, major, minor, axis);
    EXPECT_EQ(std::tuple(centre, major, minor, axis), std::tuple(KrGePoint2d{1, 2}, 3, 4, KrGeVector2d{5, 6}));

    Key::ObjectType type{};
    KrGePoint3d first;
    KrGePoint3d second;
    KrGeVector3d vector;
    Read(L"ONK.0/:CURVE3(19 [1 2 3] [4 5 6] [7 8 9])")->GetCurve3Data(type, first, second, vector);
    EXPECT_EQ(std::tuple(type, first, second, vector),
              std::tuple(19, KrGePoint3d{1, 2, 3}, KrGePoint3d{4, 5, 6}, KrGeVector3d{7, 8, 9}));
}

TEST(NameKeyTest, WriterPrependsAndOmitsThePrefixOnlyWithoutAParent)
{
    // The revision in the prefix is static and shared by the keys, so it must be put back for the
    // tests that expect ONK.0.
    const ScopedValue revision(Key::m_revision, 7u);
    Key key;
    key.SetKey(Key::KeyType::kName);
    // The value 4 leaves the key word at Name.
    key.SetKey(static_cast<Key::KeyType>(4));
    key.SetKeyRevision(2);
    key.SetString(L"abc");
    std::wstring text = L"|tail";
    key.GetFormattedString(text, true);
    EXPECT_EQ(text, L"Name.2:STR(abc)|tail");

    // With a parent the request to omit the prefix is ignored. Stripping the parents later removes
    // DocName but leaves the key's own word, revision and value.
    key.SetParent(NewKey(L"DocName", L"d"));
    EXPECT_EQ(Write(key, true), L"ONK.7/DocName.0:STR(d)/Name.2:STR(abc)");
    Key::StripParents(key);
    EXPECT_EQ(Write(key), L"ONK.7/Name.2:STR(abc)");
}

TEST(NameKeyTest, KeysWithoutAValueWriteNone)
{
    Key key;
    EXPECT_EQ(Write(key), L"ONK.0/:");
    // kOnk is no curve type, so the setter stores no value and nothing follows the colon.
    key.SetCurve2Data(Key::kOnk, {}, {}, {});
    EXPECT_EQ(Write(key), L"ONK.0/:");
}

TEST(NameKeyTest, SiblingsKeepOnlyTheirValuesAndAreFlattened)
{
    const std::unique_ptr<Key> key(NewKey(L"K", L"k"));
    key->AddSibling(NewKey(L"S", L"s"));
    key->GetSibling(0)->AddSibling(NewKey(L"T", L"t"));
    key->GetSibling(0)->SetParent(NewKey(L"P", L"p"));
    ASSERT_EQ(Write(*key), L"ONK.0/K.0:STR(k) + ONK.0/P.0:STR(p)/S.0:STR(s) + T.0:STR(t)");

    // Reading keeps one value per sibling, the one at the head of its chain: P/S comes back as
    // :STR(p), without its word and without the S key below it. T, a sibling of a sibling, ends up
    // directly under K.
    EXPECT_EQ(Write(*Read(Write(*key))), L"ONK.0/K.0:STR(k) + :STR(p) + :STR(t)");
}

TEST(NameKeyTest, APlusInsideAParentsValueDoesNotEndTheChain)
{
    // Text before the prefix is skipped. The plus in a + b sits inside parentheses and belongs to
    // the value, while the later one starts a sibling. The prefix revision reaches the parent but
    // not the sibling, which reports 0.
    const auto key = Read(L"see ONK.4294967295/DocName.0:STR(a + b)/Name.4294967295:INTEGER(7) + :STR(s)");
    EXPECT_EQ(key->GetInteger(), 7);
    EXPECT_EQ(key->GetKeyRevision(), 4294967295u);
    EXPECT_EQ(key->GetParent()->GetString(), L"a + b");
    EXPECT_EQ(key->GetParent()->GetRevisionRead(), 4294967295u);
    EXPECT_EQ(key->GetSibling(0)->GetRevisionRead(), 0u);
}

TEST(NameKeyTest, ReaderAcceptsMoreThanTheWriterGives)
{
    // Integers follow C notation, so 0x1F is 31 and 017 is 15, and too large a number stops at the
    // limit of its type. An unreadable guid part and a missing last coordinate become 0. Without a
    // slash, ONK.5 is no prefix but a key word with revision 5.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"ONK.0/A:INTEGER(0x1F)", L"A.0:INTEGER(31)"},
        {L"ONK.0/INTEGER(017) trailing", L":INTEGER(15)"},
        {L"ONK.0/:INTEGER(99999999999999999999)", L":INTEGER(2147483647)"},
        {L"ONK.0/:GUID([99999999999 x 2 3])", L":GUID([4294967295 0 2 3])"},
        {L"ONK.0/:POINT3([1 2)", L":POINT3([1.000000 2.000000 0.000000])"},
        {L"ONK.0/:CIRCLE2([ 1\t2]3e0 more)", L":CIRCLE2([1.000000 2.000000] 3.000000)"},
        {L"ONK.5:STR(no slash)", L"ONK.5:STR(no slash)"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(Write(*Read(text), true), written);
}

TEST(NameKeyTest, EachFailureNamesItsLine)
{
    // The number is the line that the result carries, so a text must fail at the expected check
    // and not just fail. Two spaces in a row leave an empty number between them, as in [1  3].
    // CURVE2 with type 12 has its three points and fails on the type alone.
    const std::pair<std::wstring, int> cases[] = {
        {L":STR(a)", 1172},
        {L"ONK.0", 778},
        {L"ONK.0/Name.0:", 778},
        {L"ONK.0/:STR(a(b)", 778},
        {L"ONK.0/:)STR(a)", 765},
        {L"ONK.0/:TEXT(a)/:STR(b)", 1036},
        {L"ONK.0/:STR(a) + :TEXT(b)", 1036},
        {L"ONK.0/:Onk(a)", 1172},
        {L"ONK.0/:POINT2()", 523},
        {L"ONK.0/:POINT2([1 ])", 530},
        {L"ONK.0/:POINT3([1])", 548},
        {L"ONK.0/:POINT3([1  3])", 555},
        {L"ONK.0/:POINT3([1 2 ])", 562},
        {L"ONK.0/:LINE2([1 2)", 581},
        {L"ONK.0/:LINE2([1 2] ])", 588},
        {L"ONK.0/:LINE2([1 2])", 588},
        {L"ONK.0/:LINE2([1 2] [3])", 523},
        {L"ONK.0/:LINE3([1 2 3)", 646},
        {L"ONK.0/:LINE3([1 2 3] )", 653},
        {L"ONK.0/:CIRCLE2([1 2 ] 3)", 612},
        {L"ONK.0/:ELLIPSE2([1 2] 3 4 [5])", 621},
        {L"ONK.0/:CURVE2(5 [1 2] [3 4])", 631},
        {L"ONK.0/:CURVE2(12 [1 2] [3 4] [5 6])", 631},
        {L"ONK.0/:CIRCLE3([1 2 3])", 677},
        {L"ONK.0/:ELLIPSE3([1 2 3] 4 5)", 686},
        {L"ONK.0/:CURVE3(5 [1 2 3] [4 5 6] [7 8 9])", 696},
        {L"ONK.0/:INTEGER(x)", 995},
        {L"ONK.0/:GUID([1])", 713},
        {L"ONK.0/:GUID([1  3 4])", 720},
        {L"ONK.0/:GUID([1 2  4])", 727},
        {L"ONK.0/:GUID([1 2 3 ])", 734},
        {Nested(257), 778},
    };
    for (const auto& [text, line] : cases)
    {
        // A new scope for each case counts that case's messages alone. A failure inside a nested
        // key must still leave exactly one.
        const HNxResultMessageParent scope;
        Key key;
        const HNxResult result = Key::MakeObjectNameKey(text, key);
        EXPECT_EQ(std::tuple(result.Code(), result.Source(), result.Line()),
                  std::tuple(0xE02F0001, "currency\\KQxObjectNameKey", line))
            << text;
        EXPECT_EQ(scope.PendingMessages().size(), 1u) << text;
    }
}

TEST(NameKeyTest, LongChainsAndTheDeepestNestingDoNotExhaustTheStack)
{
    std::wstring chain = L"ONK.0";
    // Handling this chain with one nested call per parent, even just to free it, would take
    // 100,000 stack frames.
    for (int i = 0; i < 100'000; ++i)
        chain += L"/:STR(a)";
    EXPECT_TRUE(Write(*Read(chain)) == chain);
    // 256 is the deepest nesting accepted; the failure table holds the text with 257.
    EXPECT_EQ(Write(*Read(Nested(256))), Nested(256));
}

TEST(NameKeyTest, DamagedTextsGiveOnlyTheKeysOwnError)
{
    const auto check = [](std::wstring_view text) {
        Key key;
        const uint32_t code = Key::MakeObjectNameKey(text, key).Code();
        EXPECT_TRUE(code == 0 || code == 0xE02F0001) << std::wstring(text);
        // A key left half filled by a failed read must still be writable, which Write checks.
        Write(key);
    };
    constexpr std::wstring_view kSignificant = L"()[]/+ :.-129e";
    // The seed is fixed and the standard defines the generator's sequence, so each run does the
    // same damage.
    std::mt19937 random(1);
    for (const Kind& kind : EveryKind())
    {
        const std::wstring line = InEveryPlace(kind);
        for (size_t i = 0; i < line.size(); ++i)
        {
            // Each position is damaged in three ways: the text ends there, the character is
            // removed, or it is replaced by one that means something to the parser.
            check(line.substr(0, i));
            check(std::wstring(line).erase(i, 1));
            check(std::wstring(line).replace(i, 1, 1, kSignificant[random() % kSignificant.size()]));
        }
    }
}

} // namespace
