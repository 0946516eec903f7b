/*
 * Checks the helpers that locate the table workbooks and turn cell text into numbers. The path
 * tests need the fixture, because they change the settings and create files in its folder; the
 * text tests run without it.
 */
#include "kq/Thread/KqCommonDatabaseUtils.h"

#include "platform/os/Files.h"
#include "tests/kq/Thread/TablesFixture.h"

#include <clocale>

using namespace KqCommonDatabaseUtils;

namespace
{

using TableFilesTest = TablesTest;

TEST_F(TableFilesTest, TheFolderFollowsTheLanguagePackExceptInDevelopment)
{
    EXPECT_EQ(GetXLSDir(), m_folder.Path(L"XLS/Default/"));
    HNx::Settings().languagePack = L"de-DE";
    EXPECT_EQ(GetXLSDir(), m_folder.Path(L"XLS/de-DE/"));
    // The language pack is still set here, which shows that development mode overrides it.
    HNx::Settings().development = true;
    EXPECT_EQ(GetXLSDir(), m_folder.Path());
}

TEST_F(TableFilesTest, ABinaryWorkbookGivesWayToItsXmlTwin)
{
    // The folder has to exist before a workbook can be saved in it. With no workbook there the
    // call fails, yet still hands back the path of the name asked for.
    ASSERT_TRUE(HNx::CreateFolders(GetXLSDir()));
    std::wstring path;
    EXPECT_FALSE(ResolveSpreadsheetPath(L"T.XLS", path));
    EXPECT_EQ(path, TablePath(L"T.XLS"));

    // The order matters: the binary workbook is found while it is alone, and once its twin exists
    // as well the twin wins, though the name asked for is the same.
    for (const wchar_t* name : {L"T.XLS", L"T.XLSx"})
    {
        ASSERT_TRUE(HNx::SaveFile(TablePath(name), ""));
        EXPECT_TRUE(ResolveSpreadsheetPath(L"T.XLS", path));
        EXPECT_EQ(path, TablePath(name));
    }
}

TEST(TableTextTest, DecimalTextTakesOnePointOrCommaAndLeavesTheLocaleAlone)
{
    // In this locale the decimal sign is a comma, so a parser that relied on the C locale would
    // give itself away on "2.5 mm".
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
    // Reading stops at the first character that does not fit, so "1/4" gives 1. A second separator
    // with digits behind it makes "1.234,5" zero, but a trailing one in "1,5," does no harm.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"", 0},  {L"1,5", 1.5},    {L" -1.5", -1.5}, {L"1.234,5", 0}, {L"1,5,", 1.5},
        {L",", 0}, {L"2.5 mm", 2.5}, {L"1/4", 1},      {L"M8", 0},      {L"1E-05", 1e-5}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseDecimalText(text), value) << text;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(TableTextTest, TheOrderNumberIsTheFirstRunOfDigits)
{
    // Without digits the answer is -1. A minus sign is not part of the number, so "a-12b" gives
    // 12, and a number too large for 32 bits is capped at the maximum.
    const std::pair<const wchar_t*, int32_t> cases[] = {{L"", -1},   {L"none", -1},  {L"010", 10},
                                                        {L"3x4", 3}, {L"a-12b", 12}, {L"99999999999", INT32_MAX}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ParseOrderNumber(text), number) << text;
}

} // namespace
