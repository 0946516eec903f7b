/*
 * Checks conversion between wide text, UTF-8 and UTF-16, the two ways of comparing strings, and
 * Base64. Much of the input is malformed or contains a null character, because the functions must
 * neither stop early nor lose the characters behind a bad one.
 */
#include "platform/util/HNxString.h"

#include "platform/util/Base64.h"

#include <gtest/gtest.h>

using namespace std::literals;

TEST(Strings, SurviveUtf8AndUtf16)
{
    const std::wstring text = L"a\0é€\U0001F600"s;

    EXPECT_EQ(HNx::MakeNarrowString(text), "a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s);
    EXPECT_EQ(HNx::MakeWideString(HNx::MakeNarrowString(text)), text);
    // Code units are stored low byte first, and the character beyond U+FFFF becomes the pair D83D
    // DE00.
    EXPECT_EQ(HNx::ToUtf16Bytes(text), (Bytes{'a', 0, 0, 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(HNx::FromUtf16Bytes(HNx::ToUtf16Bytes(text)), text);

    // The low half comes first and the high half last, so they form no pair, and both must survive
    // the round trip.
    const std::u16string loneSurrogates{0xDC00, u'a', 0xD800};
    EXPECT_EQ(HNx::ToUtf16(HNx::FromUtf16(loneSurrogates)), loneSurrogates);
}

TEST(Strings, GetReplacementCharactersForWhatIsNotUnicode)
{
    // A lone continuation byte, an overlong form, a cut-off sequence, an encoded surrogate, a
    // value above U+10FFFF and a byte UTF-8 never uses. Each bad byte gives one replacement
    // character, and the "z" shows that decoding resumes right behind them.
    for (const std::string bad : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
    {
        EXPECT_FALSE(HNx::IsValidUtf8(bad));
        EXPECT_EQ(HNx::MakeWideString(bad + "z"), std::wstring(bad.size(), 0xFFFD) + L"z");
    }
    EXPECT_EQ(HNx::MakeNarrowString(std::wstring{0xD800, -23}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Strings, FindTheOneCharacterBeyondAsciiWhereverItStands)
{
    const std::string ascii = "Edges of one component";
    for (size_t i = 0; i < ascii.size(); ++i)
    {
        SCOPED_TRACE(i);
        std::string text = ascii;
        // E9 announces a sequence of three bytes, but what follows is ASCII or the end, so just
        // this one byte is replaced.
        text[i] = '\xE9';
        EXPECT_FALSE(HNx::IsValidUtf8(text));
        std::wstring expected(ascii.begin(), ascii.end());
        expected[i] = 0xFFFD;
        EXPECT_EQ(HNx::MakeWideString(text), expected);
        EXPECT_EQ(HNx::MakeWideString(text.replace(i, 1, "\xC3\xA9")), expected.replace(i, 1, L"\u00E9"));
    }
}

TEST(Strings, AreOrderedByUtf16CodeUnit)
{
    // U+10000 is stored as D800 DC00 and so sorts between U+D7FF and U+FF5E, although its code
    // point is the highest but one here.
    const std::wstring_view ascending[] = {L"",      L"10",     L"2",          L"Z",          L"a",
                                           L"a\0"sv, L"\uD7FF", L"\U00010000", L"\U00010001", L"\uFF5E"};
    // Behind beginnings of every length, so that the first difference falls anywhere in a stride of the comparison.
    for (const std::wstring prefix : {L"", L"T", L"T1", L"T10", L"T10-", L"T10-1"})
    {
        for (int i = 0; i < std::ssize(ascending); ++i)
        {
            for (int j = 0; j < std::ssize(ascending); ++j)
                EXPECT_EQ(
                    HNx::CompareOrdinal(prefix + std::wstring(ascending[i]), prefix + std::wstring(ascending[j])) <=> 0,
                    i <=> j)
                    << prefix << ": " << i << " and " << j;
        }
    }
}

TEST(Strings, AreComparedWithoutCaseInTheirLowerCaseForm)
{
    EXPECT_TRUE(HNx::EqualsNoCase(L"ÄRGER Я", L"ärger я"));
    EXPECT_FALSE(HNx::EqualsNoCase(L"a\0b"sv, L"a\0c"sv));
    // The underscore is 5F, below "a" (61) but above "A" (41). Comparing upper-case forms would
    // reverse the answer.
    EXPECT_LT(HNx::CompareNoCase(L"_", L"A"), 0);
}

TEST(Base64, RoundTripsEveryLengthAndRefusesForeignText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFF\xFE\xFD\xFC", "//79/A=="}};
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(HNx::EncodeBase64(HNx::AsBytes(plain)), encoded);
        // A line break at the end is tolerated.
        EXPECT_EQ(HNx::AsText(HNx::DecodeBase64(encoded + "\r\n").value()), plain);
    }
    // Refused are a lone character, data behind the padding, a byte beyond ASCII, and the hyphen
    // of the URL-safe alphabet.
    for (const char* bad : {"Z", "Zg==Zg==", "Zm9\xE9", "Zm-v"})
        EXPECT_FALSE(HNx::DecodeBase64(bad)) << bad;
}
