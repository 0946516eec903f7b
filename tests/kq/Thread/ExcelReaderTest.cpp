#include "kq/Thread/ExcelReader.h"

#include "kq/Thread/ExcelReaderAutomation.h"
#include "kq/Thread/ExcelReaderLibXL.h"
#include "platform/os/Files.h"
#include "tests/kq/Thread/FakeSpreadsheetProgram.h"
#include "tests/kq/Thread/TablesFixture.h"
#include "tests/support/EnvironmentVariable.h"

#include <cstdlib>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class ExcelReaderTest : public testing::Test
{
protected:
    ExcelReaderTest()
    {
        WriteWorkbook(m_path, R"({'b': [[' "M8"\t', 1.5, None, True, '#N/A', 0.1 + 0.2]], 'Low': [[], [1, 2], [3, 4]],
                                  '\uff5e': [], '\U00010000': []})");
    }

    static std::optional<Texts> Read(ExcelReader& reader, const std::wstring& sheet, int32_t row, int32_t first,
                                     int32_t last)
    {
        Texts texts;
        return reader.ReadRow(sheet, row, first, last, texts) ? std::optional(texts) : std::nullopt;
    }

    ScopedValue<HNxSettings> m_settings{HNx::Settings()};
    TempFolder m_folder;
    const std::wstring m_path = m_folder.Path(L"book.XLSX");
    const Texts m_ordinalNames{L"Low", L"b", L"\U00010000", L"\uff5e"};
    FakeSpreadsheetProgram m_program;
};

TEST(CleanCellTextTest, DropsAsciiSpaceThenOnePairOfQuotes)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L" \t\n\v\f\r\"M8\" ", L"M8"}, {L"\"", L""},         {L"\" M8 \"", L" M8 "},
        {L"\"\"M8\"\"", L"\"M8\""},     {L"1/4\"", L"1/4\""}, {L"\u00a0M8\u2009", L"\u00a0M8\u2009"},
        {L"\u0120", L"\u0120"},         {L"  ", L""}};
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(CleanCellText(text), cleaned);
}

TEST_F(ExcelReaderTest, TheProgramIsUsedOnlyWhenInstalledAndAllowed)
{
    for (const bool installed : {false, true})
    {
        for (const bool libraryDemanded : {false, true})
        {
            HNx::Settings().excelInstalled = installed;
            HNx::Settings().useLibXLForTables = libraryDemanded;
            m_program.calls.clear();
            EXPECT_EQ(CreateExcelReader(m_path)->GetSheetNames(), m_ordinalNames);
            EXPECT_EQ(!m_program.calls.empty(), installed && !libraryDemanded);
        }
    }
}

TEST_F(ExcelReaderTest, TheLibraryReaderGivesEveryCellAsTextUpToTheLastUsedColumn)
{
    ExcelReaderLibXL reader(m_path);
    EXPECT_FALSE(Read(reader, L"b", 1, 1, 1)) << "reading a row does not open the workbook";
    EXPECT_EQ(reader.GetRowCount(L"b"), 1);
    EXPECT_EQ(Read(reader, L"b", 1, 1, 9), (Texts{L"M8", L"1.5", L"", L"true", L"Error", L"0.3"}));

    EXPECT_TRUE(reader.Close());
    EXPECT_FALSE(Read(reader, L"b", 1, 1, 1));
    EXPECT_EQ(reader.GetRowCount(L"b"), 1);
    EXPECT_EQ(reader.GetRowCount(L"B"), 0);
}

TEST_F(ExcelReaderTest, TheLibraryReaderCountsFromA1AndAllowsOneRowMore)
{
    ExcelReaderLibXL reader(m_path);
    EXPECT_EQ(reader.GetRowCount(L"Low"), 2);
    EXPECT_EQ(Read(reader, L"Low", 1, 1, 2), (Texts{L"", L""}));
    EXPECT_EQ(Read(reader, L"Low", 3, 2, 2), Texts{L"4"});
    EXPECT_FALSE(Read(reader, L"Low", 4, 1, 2));
    EXPECT_FALSE(Read(reader, L"Low", 0, 1, 2));
    EXPECT_FALSE(Read(reader, L"Low", 1, 0, 2));
}

TEST_F(ExcelReaderTest, TheLibraryReaderTakesAnyOtherExtensionForTheBinaryForm)
{
    const std::wstring path = m_folder.Path(L"old.xls");
    WriteWorkbook(path, "{'S': [[' M8', 10, 1.25]]}");

    ExcelReaderLibXL reader(path);
    EXPECT_THAT(reader.GetSheetNames(), ElementsAre(L"S"));
    EXPECT_EQ(Read(reader, L"S", 1, 1, 3), (Texts{L"M8", L"10", L"1.25"}));
}

TEST_F(ExcelReaderTest, TheAutomationReaderCountsFromTheUsedRange)
{
    ExcelReaderAutomation reader(m_path);
    EXPECT_EQ(Read(reader, L"b", 1, 1, 7), (Texts{L"M8", L"1.5", L"", L"-1", L"", L"0.3", L""}));
    EXPECT_EQ(reader.GetRowCount(L"Low"), 2);
    EXPECT_EQ(Read(reader, L"Low", 1, 2, 2), Texts{L"2"});

    // Asking for a missing sheet must not leave the one before it current in name only.
    EXPECT_EQ(reader.GetRowCount(L"missing"), 0);
    EXPECT_EQ(Read(reader, L"Low", 2, 1, 2), (Texts{L"3", L"4"}));
}

TEST_F(ExcelReaderTest, TheAutomationReaderOpensWithoutMacrosAndQuitsWhenDestroyed)
{
    const EnvironmentVariable macros("MORVELIN_MAY_RUN_EXCEL_MACROS_ON_OPEN", nullptr);
    {
        ExcelReaderAutomation reader(m_path);
        EXPECT_THAT(m_program.calls, IsEmpty());
        reader.GetSheetNames();
        EXPECT_THAT(std::span(m_program.calls).first(6),
                    ElementsAre(L"DisplayAlerts = true", L"Workbooks", L"EnableEvents = false", L"Open(path)",
                                L"Worksheets", L"Count"));
        m_program.calls.clear();
        Read(reader, L"b", 4, 2, 6);
    }
    EXPECT_THAT(m_program.calls, ElementsAre(L"Item(1)", L"UsedRange", L"Offset(3, 1)", L"Resize(1, 5)", L"Value",
                                             L"Close(false)", L"Quit"));
    EXPECT_EQ(m_program.liveObjects, 0);
}

TEST_F(ExcelReaderTest, TheEnvironmentCanLeaveMacrosEnabled)
{
    // The reader asks the environment once a process, so this runs in a new one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MORVELIN_MAY_RUN_EXCEL_MACROS_ON_OPEN", "0", true);
            EXPECT_EQ(ExcelReaderAutomation(m_path).GetSheetNames(), m_ordinalNames);
            EXPECT_THAT(m_program.calls, testing::Not(Contains(L"EnableEvents = false")));
            // The new process made a folder of its own for the workbook, and ends without running destructors.
            const bool isRemoved = static_cast<bool>(HNx::RemoveFolderTree(m_folder.Path()));
            std::_Exit(HasFailure() || !isRemoved ? EXIT_FAILURE : EXIT_SUCCESS);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(ExcelReaderTest, AFailedOpeningLeavesNothingRunningAndIsTriedAgain)
{
    ExcelReaderAutomation reader(m_path);
    for (const std::wstring failing :
         {L"DisplayAlerts", L"Workbooks", L"EnableEvents", L"Open", L"Worksheets", L"Count", L"Item(3)", L"Name"})
    {
        m_program.fails = [&](const std::wstring& call) { return call.starts_with(failing); };
        EXPECT_THAT(reader.GetSheetNames(), IsEmpty()) << failing;
        EXPECT_EQ(m_program.runningPrograms, 0) << failing;
        EXPECT_EQ(m_program.liveObjects, 0) << failing;
    }
    m_program.fails = nullptr;
    EXPECT_EQ(reader.GetSheetNames(), m_ordinalNames);
}

TEST_F(ExcelReaderTest, AFailedCallFailsTheRowOrTheCount)
{
    ExcelReaderAutomation reader(m_path);
    for (const std::wstring failing : {L"UsedRange", L"Offset", L"Resize", L"Value"})
    {
        m_program.fails = [&](const std::wstring& call) { return call.starts_with(failing); };
        EXPECT_FALSE(Read(reader, L"b", 1, 1, 2)) << failing;
    }
    for (const std::wstring failing : {L"UsedRange", L"Rows", L"EntireRow", L"Count"})
    {
        m_program.fails = [&](const std::wstring& call) { return call == failing; };
        EXPECT_EQ(reader.GetRowCount(L"b"), 0) << failing;
    }
    m_program.fails = nullptr;
}

} // namespace
