/*
 * Checks collation, hashing without case, language names, character classes and locale formats.
 * Collation is tested with fixed pairs and with random texts, where two ways to the same answer
 * must agree. The tests of user and running language change the settings shared by the process,
 * and ScopedValue puts the old value back at the end of its scope, so that later tests are not
 * affected.
 */
#include "platform/os/Language.h"

#include "platform/os/Characters.h"
#include "platform/os/LocaleFormat.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"
#include "platform/util/HNxString.h"
#include "platform/util/ScopeGuards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace std::literals;

namespace
{

constexpr LANGID kGerman = 0x0407;
constexpr LANGID kSwedish = 0x041D;
// Collation fails for this one, its name is "Unknown", and dates and amounts come out as for
// English.
constexpr LANGID kNoLanguage = 0x03FE;

} // namespace

TEST(Collation, IgnoresCaseAndNothingElse)
{
    // Capital sigma has two small forms, and the one that ends a word must match it too.
    EXPECT_EQ(HNx::Collate(kEnglishUnitedStates, L"Ärger ΟΔΟΣ", L"äRGER οδος"), 0);
    EXPECT_LT(HNx::Collate(kEnglishUnitedStates, L"a\U0001F600", L"A\U0001F601").value(), 0);
    // The texts agree but for case up to the 64th character, so the shorter one comes first.
    EXPECT_LT(HNx::Collate(kEnglishUnitedStates, std::wstring(64, L'A'), std::wstring(65, L'a')).value(), 0);

    // Hyphens, spaces, accents and control characters all count. The suffix sv keeps a null inside
    // the text, where a plain literal would end at it.
    const std::pair<std::wstring_view, std::wstring_view> ascending[] = {
        {L"a", L"B"},   {L"co-op", L"coop"}, {L"a b", L"ab"}, {L"e", L"é"},        {L"é", L"f"},
        {L"m2", L"m²"}, {L"a", L"a\0"sv},    {L"a", L"a\n"},  {L"Masse", L"Maße"}, {L"a\0b"sv, L"a\0c"sv}};
    for (const auto& [first, second] : ascending)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(second)));
        EXPECT_LT(HNx::Collate(kEnglishUnitedStates, first, second).value(), 0);
        // The reverse order is checked as well, since a comparison that always gives "less" would
        // pass the line above.
        EXPECT_GT(HNx::Collate(kEnglishUnitedStates, second, first).value(), 0);
    }
}

TEST(Collation, FollowsTheLanguageAndFailsWithoutOne)
{
    EXPECT_LT(HNx::Collate(kGerman, L"ä", L"z").value(), 0);
    EXPECT_GT(HNx::Collate(kSwedish, L"ä", L"z").value(), 0);
    EXPECT_FALSE(HNx::Collate(kNoLanguage, L"a", L"b"));

    const ScopedValue user(HNx::Settings().userLocale, kSwedish);
    EXPECT_GT(HNx::Collate(LOCALE_USER_DEFAULT, L"ä", L"z").value(), 0);
}

TEST(Collation, OrdersTextsOfAsciiAsTheSameTextsAfterACommonAccentedLetter)
{
    // Texts of ASCII alone are ordered without the collator where that can be done; the letter in front sends the same
    // texts to the collator. Among the languages are some whose letters join: "ch", "aa", "ll", "dzs", "ng".
    constexpr LCID kLanguages[] = {0x0409, 0x0407, 0x041D, 0x0405, 0x041B, 0x0406, 0x0414, 0x040B, 0x041F,
                                   0x0427, 0x0425, 0x040E, 0x0C0A, 0x040A, 0x040C, 0x0C0C, 0x041A, 0x0415,
                                   0x0418, 0x0452, 0x042A, 0x0403, 0x0411, 0x0804, 127};
    // The character after \x01 must not be a hexadecimal digit, or it would become part of the
    // escape.
    constexpr std::wstring_view kCharacters = L"aAbcCdDeghHiIjlLnNoOsStuvVwWyYzZ0129 -.'_&\x01é·ž";
    // A fixed seed repeats the same texts in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    const auto text = [&] {
        std::wstring made(std::uniform_int_distribution<size_t>(0, 6)(random), L' ');
        for (wchar_t& c : made)
            c = kCharacters[std::uniform_int_distribution<size_t>(0, kCharacters.size() - 1)(random)];
        return made;
    };
    // Two correct comparisons may return different magnitudes, so only the sign is kept. A failure
    // becomes 2, which means that both sides must fail together.
    const auto sign = [](std::optional<int> order) { return order ? (*order > 0) - (*order < 0) : 2; };
    for (const LCID language : kLanguages)
    {
        SCOPED_TRACE(language);
        for (int i = 0; i < 5'000; ++i)
        {
            const std::wstring a = text();
            const std::wstring b = text();
            ASSERT_EQ(sign(HNx::Collate(language, a, b)), sign(HNx::Collate(language, L"é" + a, L"é" + b)))
                << testing::PrintToString(a) << " " << testing::PrintToString(b);
        }
    }
}

TEST(Collation, TextsThatCompareAsEqualHashAlike)
{
    // Letters of one capital with more than one small form and the reverse, ligatures, full widths and accents.
    constexpr std::wstring_view kCharacters = L"sSkKiI\u0130\u0131\u017F\u212A\u03A3\u03C3\u03C2\u01C4\u01C5\u01C6"
                                              L"\u00DF\u1E9E\uFB01\uFF33\u00E9\u00C9\u0301\u00AD-";
    constexpr LCID kLanguages[] = {kEnglishUnitedStates, kGerman, 0x041F, 127};
    std::mt19937 random(11);
    const auto pick = [&] {
        return kCharacters[std::uniform_int_distribution<size_t>(0, kCharacters.size() - 1)(random)];
    };
    size_t equal = 0;
    for (int i = 0; i < 20'000; ++i)
    {
        std::wstring a(std::uniform_int_distribution<size_t>(1, 3)(random), L' ');
        std::ranges::generate(a, pick);
        // Two independent random texts would hardly ever be equal. Lowering the first and then
        // replacing one character gives many pairs that differ in case or in one related letter.
        std::wstring b = HNx::MakeLowerString(a);
        b[std::uniform_int_distribution<size_t>(0, b.size() - 1)(random)] = pick();
        // Equality under one comparison or language is enough to require equal hashes. A collation
        // without a result does not compare equal to 0 and so does not count.
        const bool isEqual = HNx::CompareNoCase(a, b) == 0 || std::ranges::any_of(kLanguages, [&](LCID language) {
                                 return HNx::Collate(language, a, b) == 0;
                             });
        equal += isEqual;
        // Unequal texts may share a hash, so nothing is asked of them.
        ASSERT_TRUE(!isEqual || HNx::HashWithoutCase(a) == HNx::HashWithoutCase(b))
            << testing::PrintToString(a) << " " << testing::PrintToString(b);
    }
    // Without enough equal pairs the loop would pass without having tested anything.
    EXPECT_GT(equal, 1'000u);
    EXPECT_NE(HNx::HashWithoutCase(L"Style"), HNx::HashWithoutCase(L"Style-1"));
}

TEST(Language, HasANameEvenWhenItIsUnknown)
{
    const ScopedValue running(HNx::Settings().runningLanguage, kGerman);
    EXPECT_EQ(HNxUtil::GetRunningLanguageName(), L"German (Germany)");
    // Assigned directly, as the guard above still restores the value from before the test.
    HNx::Settings().runningLanguage = kNoLanguage;
    EXPECT_EQ(HNxUtil::GetRunningLanguageName(), L"Unknown");
}

TEST(Characters, AreClassifiedAsUnicodeHasThem)
{
    EXPECT_TRUE(HNx::IsSpace(L'\t') && HNx::IsSpace(L'\r') && HNx::IsSpace(L' ') && HNx::IsSpace(L'\u0085'));
    EXPECT_TRUE(HNx::IsSpace(L'\u00A0') && HNx::IsSpace(L'\u3000') && HNx::IsControl(0x9F));
    // The zero width space is a format character in Unicode, neither white space nor control, and
    // -1 belongs to no class.
    EXPECT_FALSE(HNx::IsSpace(0x1F) || HNx::IsSpace(L'\b') || HNx::IsSpace(-1) || HNx::IsSpace(L'\u200B'));
    EXPECT_FALSE(HNx::IsControl(L'\u200B') || HNx::IsControl(-1));
}

TEST(LocaleFormat, FollowsTheUsersLocale)
{
    const struct
    {
        LCID locale;
        std::wstring date, amount, decimal;
    } cases[] = {{kEnglishUnitedStates, L"3/7/1965", L"-$1,234.13", L"."},
                 {kGerman, L"7.3.1965", L"-1.234,13\u00A0€", L","},
                 {kSwedish, L"1965-03-07", L"-1\u00A0234,13\u00A0kr", L","},
                 {kNoLanguage, L"3/7/1965", L"-$1,234.13", L"."}};
    for (const auto& expected : cases)
    {
        const ScopedValue user(HNx::Settings().userLocale, expected.locale);
        EXPECT_EQ(HNx::FormatShortDate({.wYear = 1965, .wMonth = 3, .wDay = 7}), expected.date);
        // 1234.125 is exact in binary and lies halfway between two cents. The expected .13 rounds
        // away from zero; rounding to even would give .12.
        EXPECT_EQ(HNx::FormatCurrency(-1234.125), expected.amount);
        EXPECT_EQ(HNx::GetUserNumberSigns().decimal, expected.decimal);
    }
}

TEST(LocaleFormat, UsesThePointUntilTheOutermostEnglishSwitchEnds)
{
    const ScopedValue user(HNx::Settings().userLocale, kGerman);
    {
        const HNxLocaleEnglishSwitch outer;
        {
            const HNxLocaleEnglishSwitch inner;
        }
        // The inner switch has ended by now, and its end must not bring the German comma back
        // while the outer one lives.
        EXPECT_EQ(HNx::GetUserNumberSigns().decimal, L".");
    }
    EXPECT_EQ(HNx::GetUserNumberSigns().decimal, L",");
}
