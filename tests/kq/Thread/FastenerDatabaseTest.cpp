/*
 * Checks the answers the fastener database gives about small clearance workbooks. Each test spells
 * its sheets as Python expressions, has the fixture write them to disk and then queries the
 * database, which reads the sheets itself. A sheet has its flags and order number in the first row
 * and its data from the fourth row on, so the literals carry two empty rows in between. The
 * iterators and found rows belong to the caller, hence Collect and the unique_ptr.
 */
#include "tests/kq/Thread/FakeSpreadsheetProgram.h"
#include "tests/kq/Thread/TablesFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{

using FastenerDatabaseTest = TablesTest;

Texts ColumnsOf(const IFxFastenerRowInfo& row)
{
    return {row.GetColumn1(), row.GetColumn2(), row.GetColumn3(), row.GetColumn4(),
            row.GetColumn5(), row.GetColumn6(), row.GetColumn7(), row.GetColumn8()};
}

TEST_F(FastenerDatabaseTest, TheFirstThreeColumnsRepeatUntilABlankRow)
{
    // The row with only a note in column 9 has nothing in the eight columns that are read, so it
    // counts as blank and ends the table. The full row after it must not show up, which leaves
    // three.
    WriteFasteners("{'S': [['I', 1], [], [], list(range(1, 9)), {5: 'x'}, {2: 'y'}, {9: 'note'}, list(range(8))]}");

    const auto rows = Collect(Fasteners().GetRowIterator(L"S"));
    ASSERT_THAT(rows, SizeIs(3));
    EXPECT_THAT(ColumnsOf(*rows[0]), ElementsAre(L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"));
    EXPECT_THAT(ColumnsOf(*rows[1]), ElementsAre(L"1", L"2", L"3", L"", L"x", L"", L"", L""));
    // Just columns 1 to 3 are carried down: the 'y' replaces the "2" from above, while the 'x' in
    // column 5 of the row above is not repeated.
    EXPECT_THAT(ColumnsOf(*rows[2]), ElementsAre(L"1", L"y", L"3", L"", L"", L"", L"", L""));

    std::wstring type;
    IFxFastenerRowInfo::ColumnTexts columns;
    EXPECT_TRUE(rows[0]->GetRowTexts(type, columns));
    EXPECT_EQ(type, L"S");
    EXPECT_THAT(columns, testing::ElementsAreArray(ColumnsOf(*rows[0])));
}

TEST_F(FastenerDatabaseTest, KeysAreListedInOrdinalOrderAndFoundExactly)
{
    // Column 7 holds the position of the row, so that duplicates can be told apart: the pair b and
    // 8 occurs at 0 and at 2.
    WriteFasteners("{'Cap': [['M', 1], [], []] + [{1: a, 2: b, 7: n} for n, (a, b) in"
                   " enumerate([('b', 8), ('Z', 10), ('b', 8), (8, 'x'), (10, 'x')])]}");

    // Keys are compared as text, duplicates removed: "10" stands before "8", and capital Z before
    // small b.
    EXPECT_THAT(Fasteners().GetColumn1Values(L"Cap"), ElementsAre(L"10", L"8", L"Z", L"b"));
    EXPECT_THAT(Fasteners().GetColumn2Values(L"Cap"), ElementsAre(L"10", L"8", L"x"));
    const std::unique_ptr<IFxFastenerRowInfo> row(Fasteners().FindRow(L"Cap", L"b", L"8"));
    ASSERT_TRUE(row);
    // The first of the duplicate rows is found.
    EXPECT_EQ(row->GetColumn7(), L"0");
    EXPECT_FALSE(Fasteners().FindRow(L"Cap", L"b ", L"8"));
    EXPECT_FALSE(Fasteners().FindRow(L"Cap", L"b", L"10"));
    EXPECT_FALSE(Fasteners().FindRow(L"cap", L"b", L"8"));
    EXPECT_THAT(Collect(Fasteners().GetRowIterator(L"cap")), IsEmpty());
}

TEST_F(FastenerDatabaseTest, ARefusedSheetIsMetricAndInheritsNothing)
{
    // The sheet 'Inch' fills its cells with 'a' and is read just before the refused sheets, so a
    // value carried over from one sheet to the next would show in their blank first column.
    WriteFasteners("{'Inch': [['I', 2], [], [], ['a'] * 8], 'Both': [['IM'], [], [], {8: 'b'}],"
                   " 'Neither': [['x', 1], [], [], {8: 'c'}], 'Narrow': [['M']]}");

    // Neither has order number 1 and Inch 2; Both has no number and goes last. Narrow, one column
    // wide, is not listed at all.
    EXPECT_THAT(Fasteners().GetFastenerTypes(), ElementsAre(L"Neither", L"Inch", L"Both"));
    EXPECT_THAT(TakeNotices(), ElementsAre(IsError(L"E02F0017", {L"Neither"})));
    EXPECT_FALSE(Collect(Fasteners().GetRowIterator(L"Inch")).at(0)->IsMetric());
    for (const wchar_t* type : {L"Both", L"Neither"})
    {
        const auto rows = Collect(Fasteners().GetRowIterator(type));
        EXPECT_TRUE(rows.at(0)->IsMetric());
        EXPECT_EQ(rows.at(0)->GetColumn1(), L"");
    }
}

TEST_F(FastenerDatabaseTest, ShortAndUnreadableRowsAreSkippedSilently)
{
    // Six columns are too few for a row, so 'Short' gives no values and no notice.
    WriteFasteners("{'Short': [['M', 1], [], [], [1] * 6], 'S': [['M', 2], [], [], [1] * 8, [2] * 8, [3] * 8]}");
    EXPECT_THAT(Fasteners().GetColumn1Values(L"Short"), IsEmpty());

    FakeSpreadsheetProgram program;
    // Offsets count from zero: 3 is the first data row and 4 the second, so the row of twos is
    // lost and its neighbours stay.
    program.fails = [](const std::wstring& call) { return call == L"Offset(4, 0)"; };
    // The database has already been used in this test. It is reset so that the sheets are read
    // anew, through the fake program.
    Fasteners().Reset();
    EXPECT_THAT(Fasteners().GetColumn1Values(L"S"), ElementsAre(L"1", L"3"));
    EXPECT_THAT(TakeNotices(), IsEmpty());
}

} // namespace
