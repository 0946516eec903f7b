/*
 * Covers the text side of hatch patterns: reading pattern files, writing them, and the raw form
 * made of one header and its lines. Parse and Export go through real files in the fixture's
 * folder, and Outline reduces a parsed file to names and line counts. In the text the offset
 * stands before the spacing, while the constructor of a line takes the spacing first. Values are
 * written as they are managed, without the scaling that GetPattern applies.
 */
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

using Manager = KQxHatchPatternManager;
using Line = KQxHatchPatternLine;

class HatchPatternTextTest : public HostTest
{
protected:
    // The built-in patterns take the ids 0 to 67, so a pattern added by a test comes after them.
    HatchPatternTextTest() { m_manager.CreateLegacyHatchPatterns(); }

    Manager::Patterns Parse(std::string_view text) const
    {
        Manager::Patterns patterns;
        // Success means that the file could be read. A file that yields no pattern passes too, and
        // the tests then look at what was returned.
        EXPECT_TRUE(Manager::ParsePatternFile(m_folder.Write(L"In.pat", text), patterns));
        return patterns;
    }

    /// The names of the patterns read, each followed by its number of lines.
    std::wstring Outline(std::string_view text) const
    {
        std::wstring outline;
        for (const KQxHatchPattern& pattern : Parse(text))
            outline += pattern.Name() + L":" + std::to_wstring(pattern.PatternLines().size()) + L" ";
        return outline;
    }

    std::string Export(const Manager::Ids& ids) const
    {
        EXPECT_TRUE(m_manager.ExportHatchPatterns(ids, m_folder.Path(L"Müster.pat")));
        return m_folder.Read(L"Müster.pat");
    }

    Manager m_manager;
};

TEST_F(HatchPatternTextTest, ReadsHeadersAndFieldsLeniently)
{
    // The line before the first header is ignored, and the character 0x1A ends the reading, so
    // After is not seen. A field counts up to where its number stops: 1e is 1 and 2mm is 2, while
    // nan, inf, 0x10 and abc give 0. The offset of 9 has no effect, because that line has no
    // dashes.
    EXPECT_THAT(Parse("0,0,0,0,1\r\n"
                      " \t* Old brick\t,  Red, worn \r\n"
                      "; 1,1,1,1,1\r\n"
                      "\r\n"
                      "+45, 1e,2mm, 9,\t-.0001\r\n"
                      "nan,inf,0x10,.5,1E1,abc,-1e-999,-2\r\n"
                      "\x1A*After\n0,0,0,0,1\n"),
                ElementsAre(KQxHatchPattern(L"Old brick", L"Red, worn",
                                            {Line({1, 2}, 45, -0.0001), Line({0, 0}, 0, 10, 0.5, {0, 0, -2})})));
}

TEST_F(HatchPatternTextTest, OneBadLineDropsItsPatternAndNoOther)
{
    // The text under test is put between two good patterns, A and Z, with a good line after it
    // that must not revive the dropped pattern.
    const auto around = [](const std::string& text) { return "*A\n0,0,0,0,1\n" + text + "\n0,0,0,0,1\n*Z\n0,0,0,0,1"; };
    // The good first line of B does not save it. A spacing of .00009 is too small, whereas -.0001
    // is accepted in the test above.
    for (const char* line : {"0,0,0,1", "0,0,0,0,1,", "0,,0,0,1,1", "0,0,0,0,.00009", "0,0,0,0,nan", "0,0,0,0,1 2",
                             "0,0,0,0,1\r\r", "1e999,0,0,0,1", ",", "\xFF"})
        EXPECT_EQ(Outline(around(std::string("*B\n0,0,0,0,1\n") + line)), L"A:1 Z:1 ") << line;
    // These names are empty, start with a character that is not allowed, or have 32 characters,
    // one more than the longest accepted below.
    for (const std::string header : {"*", "*, Text", "*_B", "*\xC3\x89", "*abcdefghijklmnopqrstuvwxyz123456"})
        EXPECT_EQ(Outline(around(header)), L"A:1 Z:1 ") << header;
}

TEST_F(HatchPatternTextTest, OnlyTheSolidFillNeedsNoLines)
{
    // A has just a comment and Solid is not the exact spelling, so both are dropped. The first
    // SOLID stands without lines, while the bad line drops the second. A repeated name, such as B,
    // is kept each time.
    EXPECT_EQ(Outline("*A\n;0,0,0,0,1\n*Solid\n*SOLID\n*SOLID\nbad\n*B\n0,0,0,0,1\n*B\n0,0,0,0,2\n*SOLID"),
              L"SOLID:0 B:1 B:1 SOLID:0 ");
    EXPECT_EQ(Outline(""), L"");
}

TEST_F(HatchPatternTextTest, TextsAreUtf8OrElseOneCharacterAByte)
{
    // The name has 31 characters but 91 bytes in UTF-8, so the limit must count characters.
    const std::wstring longest = L"A" + std::wstring(30, L'木');
    KQxHatchPattern pattern(longest, L"Béton", {Line({}, 0, 1)});
    m_manager.AddManagedPattern(pattern, false);
    EXPECT_THAT(Parse(Export({pattern.Id()})), ElementsAre(pattern));
    // The two encodings meet in one header: the name is not valid UTF-8 and is read byte by byte,
    // the description is valid and decoded. The choice is thus made for each text and not for the
    // file.
    EXPECT_THAT(Parse("*B\xE9ton, B\xC3\xA9ton\n0,0,0,0,1"),
                ElementsAre(KQxHatchPattern(L"Béton", L"Béton", pattern.PatternLines())));
}

TEST_F(HatchPatternTextTest, ParsingAppendsAndAFailureLeavesTheOutputAlone)
{
    // The list starts with one pattern, to show that a failure leaves it there and a success adds
    // behind it.
    Manager::Patterns patterns{KQxHatchPattern()};
    EXPECT_FALSE(Manager::ParsePatternFile(m_folder.Path(L"Missing.pat"), patterns));
    EXPECT_FALSE(Manager::ParsePatternFile(m_folder.Path(), patterns));
    EXPECT_TRUE(Manager::ParsePatternFile(m_folder.Write(L"In.pat", "*SOLID"), patterns));
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[1].Id(), 0xFFFFu);
}

TEST_F(HatchPatternTextTest, WritesStoredValuesToSixDigitsAndEachHeaderOnOneLine)
{
    // Written as they are, the line break would start a second header and 0x1A would end the file
    // for the parser. Each such character becomes a space.
    KQxHatchPattern odd(L"A\r\n*B",
                        L"C\n\x1A"
                        "D",
                        {Line({0.176776695, 1234567}, -45, 0.0001, 0.00001, {100000, 0})});
    m_manager.AddManagedPattern(odd, false);
    // The order and the repeats of the ids are kept, and the unknown 999 is skipped without making
    // the export fail.
    EXPECT_EQ(Export({1, 999, 0, odd.Id(), 0}), "*ANSI 31, ANSI Iron, Brick, Stone masonry\r\n"
                                                "45, 0, 0, 0, 0.125\r\n"
                                                "*SOLID, Solid/Fill pattern\r\n"
                                                "*A  *B, C  D\r\n"
                                                "-45, 0.176777, 1.23457e+06, 1e-05, 0.0001, 100000, 0\r\n"
                                                "*SOLID, Solid/Fill pattern\r\n");

    Manager::RawPattern raw;
    EXPECT_FALSE(m_manager.GetRawPattern(999, raw));
    EXPECT_TRUE(m_manager.GetRawPattern(odd.Id(), raw));
    // Id 1 exists, but the output already holds a pattern. The call refuses and leaves it alone.
    EXPECT_FALSE(m_manager.GetRawPattern(1, raw));
    EXPECT_THAT(raw, ElementsAre(L"*A  *B, C  D", L"-45,0.176777,1.23457e+06,1e-05,0.0001,100000,0"));
}

TEST_F(HatchPatternTextTest, AFailedExportSaysSoAndKeepsTheOldFile)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"Old.pat", "old");
    // No ids means no file, and the call reports failure.
    EXPECT_FALSE(m_manager.ExportHatchPatterns({}, folder.Path(L"New.pat")));
    EXPECT_FALSE(m_manager.ExportHatchPatterns({1}, folder.Path(L"Missing/New.pat")));
    InAnotherProcess([&] {
        const FullDisk fullDisk;
        EXPECT_FALSE(m_manager.ExportHatchPatterns(m_manager.GetOfferedHatches(), path));
    });
    // Neither a new file nor a partly written one may stay behind.
    EXPECT_THAT(folder.List(), ElementsAre(L"Old.pat"));
    EXPECT_EQ(folder.Read(L"Old.pat"), "old");
}

TEST_F(HatchPatternTextTest, RawDataSetsTheTextsEvenWhenItsLinesFail)
{
    const KQxHatchPattern::Lines old{Line({}, 1, 1)};
    // A bad header changes nothing. A good one sets name and description even if the lines then
    // fail, and the old lines stay. A comment counts as a bad line here, unlike in a file. SOLID
    // succeeds without lines and also keeps the old ones. The last row shows that another
    // character may stand in place of the star.
    const struct
    {
        Manager::RawPattern raw;
        bool isRead;
        KQxHatchPattern result;
    } cases[] = {
        {{}, false, {L"Old", L"Text", old}},
        {{L"", L"0,0,0,0,1"}, false, {L"Old", L"Text", old}},
        {{L" *New", L"0,0,0,0,1"}, false, {L"Old", L"Text", old}},
        {{L"*New"}, false, {L"New", L"", old}},
        {{L"*New, Net", L"0,0,0,0,1", L"; comment"}, false, {L"New", L"Net", old}},
        {{L"*SOLID", L""}, false, {L"SOLID", L"", old}},
        {{L"*SOLID"}, true, {L"SOLID", L"", old}},
        {{L"§Néw", L"0,0,0,0,1", L"90,0,0,0,2"}, true, {L"Néw", L"", {Line({}, 0, 1), Line({}, 90, 2)}}},
    };
    for (const auto& c : cases)
    {
        KQxHatchPattern pattern(L"Old", L"Text", old);
        // The difference of the addresses prints the index of the row that failed.
        EXPECT_EQ(Manager::PatternFromRawData(c.raw, pattern), c.isRead) << &c - cases;
        EXPECT_EQ(pattern, c.result) << &c - cases;
    }
}

} // namespace
