/*
 * Checks how the thread database lists, classifies and looks up the sheets of a thread workbook.
 * The first row of a sheet holds flag letters, alias, a third cell and order text; data starts in
 * the fourth row. The list of types answers questions about order, units and aliases, while sizes,
 * designations, classes and rows come from the table of the sheet asked for. Tests that expect an
 * error fetch the posted notices at the end, after the queries that cause them.
 */
#include "kq/Thread/KQxIFxThreadDatabase.h"
#include "tests/kq/Thread/FakeSpreadsheetProgram.h"
#include "tests/kq/Thread/TablesFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{

using ThreadDatabaseTest = TablesTest;
using Usage = IFxThreadDatabase::ETypeUsage;

TEST_F(ThreadDatabaseTest, TypesComeByOrderNumberThenByName)
{
    // The fourth cell gives the order: 2 for First, 12 for both 'a' and 'b' (from "a12b"), which
    // are then sorted by name, and no number for "last", which puts None at the end. Sheets with
    // fewer than four columns are left out.
    WriteThreads("{'None': [['MP', None, 'x', 'last']], 'b': [['MP', None, None, 'a12b']],"
                 " 'a': [['MP', None, None, 12]], 'First': [['MP', 'Alias', None, 2]], 'Narrow': [['MP', 'x', 'y']],"
                 " 'Empty': []}");

    EXPECT_THAT(Threads().GetThreadTypes(), ElementsAre(L"First", L"a", L"b", L"None"));
    // A type without an alias is listed under its own name.
    EXPECT_THAT(Threads().GetTypeAliases(), ElementsAre(L"Alias", L"a", L"b", L"None"));
    EXPECT_THAT(Collect(Threads().GetRowIterator(L"First", false)), IsEmpty());
    EXPECT_EQ(Threads().GetCustomDesignation(L"First", L"M8"), L"M8") << "a header alone makes an empty table";
    // Narrow is no type, so even a designation passed in comes back empty, whereas an existing
    // empty table returns it unchanged.
    EXPECT_EQ(Threads().GetCustomDesignation(L"Narrow", L"M8"), L"");
    EXPECT_THAT(TakeNotices(), IsEmpty());
}

TEST_F(ThreadDatabaseTest, FlagLettersDecideUnitsKindAndUsage)
{
    // Each sheet is named after its own flags, and its position serves as the order number, so the
    // lists below keep this order.
    WriteThreads("{flags: [[flags, None, None, order]] for order, flags in"
                 " enumerate(['MP', 'IQX', 'TPI', 'MTN', 'IMT', 'MTXN', 'MPQ', 'M', 'mt'])}");

    // The last five are refused, and answer as a type that does not exist.
    const std::tuple<const wchar_t*, bool, bool, Usage> cases[] = {
        {L"MP", false, true, Usage::kUnrestricted},  {L"IQX", true, true, Usage::kMarkedX},
        {L"TPI", true, false, Usage::kUnrestricted}, {L"MTN", false, false, Usage::kMarkedN},
        {L"IMT", true, true, Usage::kUnrestricted},  {L"MTXN", true, true, Usage::kUnrestricted},
        {L"MPQ", true, true, Usage::kUnrestricted},  {L"M", true, true, Usage::kUnrestricted},
        {L"mt", true, true, Usage::kUnrestricted}};
    for (const auto& [type, inch, parallel, usage] : cases)
    {
        EXPECT_EQ(Threads().IsInchType(type), inch) << type;
        EXPECT_EQ(Threads().IsParallelType(type), parallel) << type;
        EXPECT_EQ(Threads().GetTypeUsage(type), usage) << type;
    }
    // Refused types are still listed here, but the lists for use leave them out. There, a type
    // marked N appears only for true and one marked X only for false.
    EXPECT_THAT(Threads().GetThreadTypes(), SizeIs(9));
    EXPECT_THAT(Threads().GetThreadTypesForUse(true), ElementsAre(L"MP", L"TPI", L"MTN"));
    EXPECT_THAT(Threads().GetThreadTypesForUse(false), ElementsAre(L"MP", L"IQX", L"TPI"));
    // Of the five refused sheets just this one posts a notice.
    EXPECT_THAT(TakeNotices(), ElementsAre(IsError(L"E02F000E", {L"mt"})));
}

TEST_F(ThreadDatabaseTest, AnAliasBelongsToTheFirstSheetThatClaimsIt)
{
    // Second has the lowest order number and asks for the alias First, but that is the name under
    // which the sheet First goes. The claim is dropped with a notice, and the rows of Second
    // answer with its own name instead.
    WriteThreads("{'Second': [['MP', 'First', None, 1], [], [], [8]], 'First': [['MP', None, None, 2]],"
                 " 'Third': [['MP', 'Own', None, 3]]}");

    EXPECT_THAT(Threads().GetTypeAliases(), ElementsAre(L"First", L"Own"));
    EXPECT_EQ(Threads().GetTypeOfAlias(L"Own"), L"Third");
    EXPECT_EQ(Threads().GetAliasOfType(L"Third"), L"Own");
    EXPECT_FALSE(Threads().HasAlias(L"Second"));
    EXPECT_EQ(Collect(Threads().GetRowIterator(L"Second", false)).at(0)->GetCustomThreadFamily(), L"Second");
    EXPECT_THAT(TakeNotices(), ElementsAre(IsError(L"E02F0014", {L"Second"})));
}

TEST_F(ThreadDatabaseTest, OnlyTheTableIsFoundInAnotherLetterCase)
{
    // The raw string hands the escape on to the Python literal, whereas in the wide strings below
    // the C++ compiler resolves it.
    WriteThreads(R"({'Gr\u00f6b': [['MP', 'Alias', None, 1], [], [], [8, None, 'M8', None, 1, '6g']]})");

    EXPECT_THAT(Threads().GetSizeDesignations(L"GR\u00d6B", false), ElementsAre(L"8"));
    // The family name keeps the spelling of the sheet, not that of the query.
    EXPECT_EQ(dynamic_cast<KQxIFxThreadDatabase&>(Threads()).GetCurrentFamilyName(), L"Gr\u00f6b");
    EXPECT_FALSE(Threads().HasAlias(L"GR\u00d6B"));
    // The sheet is metric; true is the answer for a type that is not known, because this lookup
    // respects letter case.
    EXPECT_TRUE(Threads().IsInchType(L"GR\u00d6B"));
    EXPECT_EQ(Threads().GetTypeOfAlias(L"alias"), L"");
    // Designation and class are trimmed, here even of a Unicode em space, but the class must match
    // in letter case, so 6G finds nothing. The row found belongs to the caller.
    EXPECT_TRUE(std::unique_ptr<IFxThreadRowInfo>(Threads().FindRow(L"gr\u00f6b", L" M8\u2003", L"6g ", false)));
    EXPECT_FALSE(Threads().FindRow(L"Gr\u00f6b", L"M8", L"6G", false));
    EXPECT_FALSE(Threads().FindRow(L"Gr\u00f6b", L"M8", L"6g", true));
}

TEST_F(ThreadDatabaseTest, BlankLeadingCellsRepeatTheRowAboveUntilABlankRow)
{
    // The size is made of columns 1 and 2. A blank column 1 repeats the whole size above, so the
    // second 'a' turns "10a" into "10aa". The note in column 24 lies outside the columns read, so
    // its row is blank and ends the table before the 12.
    WriteThreads("{'S': [['MP', None, None, 1], [], [], {1: 8, 3: 'M8', 6: '6g'}, {6: '4h'}, {14: '6H'}, {6: '6g'},"
                 " {1: 10, 2: 'a', 3: 'M10', 6: '6g'}, {2: 'a', 6: '8g'}, {1: 8, 3: 'M8x1'}, {24: 'note'}, {1: 12}]}");

    EXPECT_THAT(Threads().GetSizeDesignations(L"S", false), ElementsAre(L"8", L"10a", L"10aa"));
    EXPECT_THAT(Threads().GetThreadDesignations(L"S", L"8", false), ElementsAre(L"M8", L"M8x1"));
    EXPECT_THAT(Threads().GetThreadClasses(L"S", L"M8", false), ElementsAre(L"6g", L"4h"));
    EXPECT_THAT(Threads().GetThreadClasses(L"S", L"M8", true), ElementsAre(L"6H"));
    // A row is external by its class in column 6 and internal by the one in column 14. M8x1 has
    // neither and counts as external, which makes six; only the 6H row is internal.
    EXPECT_THAT(Collect(Threads().GetRowIterator(L"S", false)), SizeIs(6));
    EXPECT_THAT(Collect(Threads().GetRowIterator(L"S", true)), SizeIs(1));
}

TEST_F(ThreadDatabaseTest, ATableInheritsNothingFromTheOneLoadedBefore)
{
    WriteThreads("{'Taper': [['MT', None, None, 1], [], [], ['R1']], 'Tpi': [['IQ', None, None, 2], [], [], [1, 2, 3]],"
                 " 'Refused': [['IM', None, None, 3], [], [], {5: 2}]}");
    // The loading order is deliberate: an inch table, then a taper one, then the refused sheet.
    // Anything left behind by the first two would show in its designation, kind or pitch.
    Threads().GetSizeDesignations(L"Tpi", false);
    Threads().GetSizeDesignations(L"Taper", false);

    const auto rows = Collect(Threads().GetRowIterator(L"Refused", false));
    ASSERT_THAT(rows, SizeIs(1));
    EXPECT_EQ(rows[0]->GetSizeDesignation() + rows[0]->GetThreadDesignation(), L"");
    EXPECT_EQ(rows[0]->GetThreadCategory(), IFxThreadRowInfo::EThreadCategory::kParallel);
    // A refused sheet counts as inch, but its 2 is taken as a pitch of two inches, 5.08 cm, not as
    // two threads per inch, which would be 1.27 cm.
    EXPECT_DOUBLE_EQ(rows[0]->GetAxialPitchInCm(), 2 * 2.54);
}

TEST_F(ThreadDatabaseTest, ConflictingCustomDesignationsAreReportedAndNotMapped)
{
    // Pairs are handled in row order and the first custom name of a designation stays. An exact
    // repeat or a blank custom cell is no conflict, so the second and third pairs pass silently.
    WriteThreads("{'Family': [['MP', None, None, 1], [], []] + [{3: plain, 4: custom} for plain, custom in ["
                 "('d1', 'c1'), ('d1', None), ('d1', 'c1'), ('d2', 'd2'),"
                 "('d1', 'd1'), ('d1', 'c9'), ('d2', 'c2'), ('d3', 'c1'),"
                 "('d4', 'd1'), ('d5', 'd2')]]}");

    const std::pair<const wchar_t*, const wchar_t*> customs[] = {
        {L"d1", L"c1"}, {L"d2", L"d2"}, {L"d3", L"d3"}, {L"d4", L"d4"}, {L"d5", L"d2"}};
    for (const auto& [designation, custom] : customs)
        EXPECT_EQ(Threads().GetCustomDesignation(L"Family", designation), custom);
    EXPECT_EQ(Threads().GetDesignationOfCustom(L"Family", L"c1"), L"d1");
    EXPECT_EQ(Threads().GetDesignationOfCustom(L"Family", L"d1"), L"d1");
    // The notices follow the rows: d1 meets two further names (d1 and c9) and d2 one (c2), then d3
    // and d4 ask for custom names already taken by d1. The refused d3 and d4 keep their plain
    // designations.
    EXPECT_THAT(TakeNotices(),
                ElementsAre(IsError(L"E02F000A", {L"Family", L"d1"}), IsError(L"E02F000A", {L"Family", L"d1"}),
                            IsError(L"E02F000A", {L"Family", L"d2"}), IsError(L"E02F000B", {L"Family", L"c1"}),
                            IsError(L"E02F000B", {L"Family", L"d1"})));
}

TEST_F(ThreadDatabaseTest, ARowIsReadWithoutItsLastColumnsOrElseFailsTheWholeTable)
{
    WriteThreads("{'S': [['MP', None, None, 1], [], [], {1: 8, 14: '6H', 22: 12}, {1: 10, 14: '6H'}]}");
    FakeSpreadsheetProgram program;

    program.fails = [](const std::wstring& call) { return call == L"Offset(4, 0)"; };
    // One unreadable row empties the whole table, the good row before it included. Asking twice
    // shows that a failed load gives the same answer again.
    EXPECT_THAT(Threads().GetSizeDesignations(L"S", true), IsEmpty());
    EXPECT_THAT(Threads().GetSizeDesignations(L"S", true), IsEmpty());
    // The spreadsheet program has to be closed on the failure path too.
    EXPECT_EQ(program.runningPrograms, 0);

    // No reset is needed here, so a failed table is not kept but read again at the next query.
    // When the full width of 23 columns cannot be read, a narrower read takes its place.
    program.fails = [](const std::wstring& call) { return call == L"Resize(1, 23)"; };
    EXPECT_THAT(Threads().GetSizeDesignations(L"S", true), ElementsAre(L"8", L"10"));
    std::wstring depth;
    Collect(Threads().GetRowIterator(L"S", true)).at(0)->GetThreadDepth(depth);
    // The sheet has a depth of 12 in column 22, which is among the columns given up.
    EXPECT_EQ(depth, L"");
}

} // namespace
