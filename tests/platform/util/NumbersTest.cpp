/*
 * Checks the number scanners and formatters against fixed tables, against std::from_chars on
 * random decimals, and under a locale with a decimal comma. A scan yields a value and the count of
 * characters consumed from the start of the text, white space and sign included. A length of zero
 * therefore marks text without a number, which the value 0 alone could not tell from a real zero.
 */
#include "platform/util/Numbers.h"

#include "platform/util/ScopeGuards.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <random>

TEST(Numbers, IntegersSaturateAt32Bits)
{
    const struct
    {
        const wchar_t* text;
        int base;
        int32_t asSigned;
        uint32_t asUnsigned;
        size_t length;
    } cases[] = {{L" +12x", 10, 12, 12, 4},
                 {L"-1", 10, -1, UINT32_MAX, 2},
                 {L"2147483648", 10, INT32_MAX, 0x80000000, 10},
                 {L"-99999999999999999999999", 10, INT32_MIN, UINT32_MAX, 24},
                 {L"100000000", 16, INT32_MAX, UINT32_MAX, 9},
                 {L"0X1f", HNx::kBaseFromPrefix, 31, 31, 4},
                 {L"0178", HNx::kBaseFromPrefix, 15, 15, 3},
                 {L"0xg", 16, 0, 0, 1},
                 {L" - 1", 10, 0, 0, 0},
                 {L"\u0161", 16, 0, 0, 0}};
    // In L"0178" the leading zero selects octal: 1 * 8 + 7 = 15, and the 8 ends the number after
    // three characters. The last text is one character whose low byte, 0x61, is the letter a, so
    // narrowing it before the digit test would yield 10.
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(testing::PrintToString(expected.text));
        EXPECT_EQ(HNx::ScanInt32(expected.text, expected.base).value, expected.asSigned);
        EXPECT_EQ(HNx::ScanUInt32(expected.text, expected.base).value, expected.asUnsigned);
        EXPECT_EQ(HNx::ScanInt32(expected.text, expected.base).length, expected.length);
    }
}

TEST(Numbers, DoublesAreReadAsFarAsTheyAreDecimal)
{
    const std::tuple<const char*, double, size_t> cases[] = {
        {"+.5", 0.5, 3}, {"\t-2.E+2x", -200, 7},   {"1e", 1, 1},    {"1e+", 1, 1},
        {"1,5", 1, 1},   {"0x10", 0, 1},           {"nan", 0, 0},   {"inf", 0, 0},
        {"-.", 0, 0},    {"-1e999", -HUGE_VAL, 6}, {"1e-999", 0, 6}};
    // A value out of range still consumes its whole text: "1e-999" gives 0 with length 6, whereas
    // "nan" gives 0 with length 0.
    for (const auto& [text, value, length] : cases)
    {
        EXPECT_EQ(HNx::ScanDouble(text).value, value) << text;
        EXPECT_EQ(HNx::ScanDouble(text).length, length) << text;
    }
}

TEST(Numbers, DecimalsOfAnyLengthReadAsACorrectlyRoundedConversionReadsThem)
{
    std::mt19937_64 random(5);
    for (int i = 0; i < 100'000; ++i)
    {
        std::string text(1 + random() % 18, '0');
        for (char& digit : text)
            digit = static_cast<char>('0' + random() % 10);
        text.insert(random() % (text.size() + 1), 1, '.');
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);

        ASSERT_EQ(HNx::ScanDouble(text).value, expected) << text;
        ASSERT_EQ(HNx::ScanDouble(std::wstring(text.begin(), text.end())).value, expected) << text;
        ASSERT_EQ(HNx::ScanDouble("-" + text).value, -expected) << text;
    }
}

TEST(Numbers, KeepThePointInAProcessWithADecimalComma)
{
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    // setlocale acts on the whole process, so later tests would inherit the comma without this.
    const ScopeExit restore([] { std::setlocale(LC_ALL, "C"); });

    EXPECT_EQ(HNx::ToDouble(L"2.5"), 2.5);
    EXPECT_EQ(HNx::FormatGeneral(1234567.5), L"1.23457e+06");
    EXPECT_EQ(HNx::FormatGeneral(100), L"100");
    EXPECT_EQ(HNx::FormatFixed(-1e-9), L"-0.000000");
    // 309 digits, the point and six decimals make 316.
    EXPECT_EQ(HNx::FormatFixed(1e308).size(), 316u);
}
