/*
 * Checks Base64 encoding and decoding against fixed pairs of bytes and text, including line
 * breaks, tight buffers and malformed input.
 */
#include "kq/assets/Base64Text.h"
#include "platform/util/HNxString.h"

#include <gtest/gtest.h>

namespace
{

TEST(Base64Test, BreaksLinesOnlyBetweenWholeGroups)
{
    // At length 6 no break is due, since 6 falls inside a group. SIZE_MAX - 3 checks that a huge
    // length doesn't wrap round.
    const struct
    {
        std::string_view bytes;
        size_t lineLength;
        std::wstring_view text;
    } cases[] = {
        {"", 76, L""},
        {"ab", 0, L"YWI="},
        {"abcabc", 4, L"YWJj\r\nYWJj"},
        {"abcabca", 8, L"YWJjYWJj\r\nYQ=="},
        {"abcabc", 8, L"YWJjYWJj"},
        {"abcabcabc", 6, L"YWJjYWJjYWJj"},
        {"abcabc", SIZE_MAX - 3, L"YWJjYWJj"},
    };
    for (const auto& [bytes, lineLength, text] : cases)
        EXPECT_EQ(ToBase64(HNx::AsBytes(bytes), lineLength), text);
}

TEST(Base64Test, KeepsToTheCapacity)
{
    const ByteView bytes = HNx::AsBytes("abcabc");
    std::vector<wchar_t> text(11, L'#');
    // Two groups and a line break take 4 + 2 + 4 = 10 characters, so 9 is refused with 0. With 11
    // the last element stays as it was, because no terminator is written.
    EXPECT_EQ(EncodeBase64Text(bytes.data(), 6, text.data(), 9, 4), 0u);
    EXPECT_EQ(EncodeBase64Text(bytes.data(), 6, text.data(), 11, 4), 10u);
    EXPECT_EQ(text.back(), L'#');

    Bytes decoded(9);
    EXPECT_EQ(DecodeBase64Text(text.data(), 10, decoded.data(), 8), 0u);
    EXPECT_EQ(DecodeBase64Text(text.data(), 10, decoded.data(), 9), 6u);
}

TEST(Base64Test, DecodesUpToTheFirstPaddedGroup)
{
    // A stray space empties the whole result, while an incomplete last group is just dropped.
    // Nothing after a padded group is read, so the star in YQ==* does no harm. U+0159 counts by
    // its low byte, 0x59, which is Y.
    const std::pair<std::wstring_view, std::string_view> cases[] = {
        {L"Y\rW\nJj", "abc"},
        {L"YWJj YWJj", ""},
        {L"YWJjYW", "abc"},
        {L"YQ==*", "a"},
        {L"YWI=YWJj", "ab"},
        {L"Y=Jj", "`\x02"
                  "c"},
        {L"\u0159WJj", "abc"},
        {L"YWJ\u0100", ""},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(HNx::AsText(FromBase64(text)), bytes);
}

} // namespace
