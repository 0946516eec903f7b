/*
 * Checks which cell of a sheet each getter of a thread row returns, and the lengths computed from
 * them. Most tests write a sheet and read it back through the iterators for external and internal
 * threads; where cells hold their own column number, an expected text names the column it came
 * from. The last tests do without a workbook: they create rows with no table, or feed a table
 * builder directly to reach a private method.
 */
#include "kq/Thread/KQxIFxParallelThreadRowInfo.h"
#include "kq/Thread/KQxIFxTaperThreadRowInfo.h"
#include "kq/Thread/ThreadTable.h"
#include "kq/Thread/ThreadTableBuilder.h"
#include "tests/kq/Thread/TablesFixture.h"

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

namespace
{

using ThreadRowTest = TablesTest;

/// TPI, pitch, so-called pitch, depth and runout.
Texts LengthsOf(const IFxThreadRowInfo& row)
{
    // Prefilled so that a getter which leaves its output untouched is noticed where an empty text
    // is expected.
    Texts texts(5, L"stale");
    row.GetTPIorPitch(texts[0], texts[1]);
    texts[2] = row.GetSoCalledPitch_PreR9();
    EXPECT_TRUE(row.GetThreadDepth(texts[3]));
    EXPECT_TRUE(row.GetThreadRunout(texts[4]));
    return texts;
}

TEST_F(ThreadRowTest, AParallelRowSplitsIntoAnExternalAndAnInternalThread)
{
    // Both rows are identical and the second one is examined, so its filled leading cells must
    // replace those of the row above instead of adding to them. The size "12" is columns 1 and 2
    // joined.
    WriteThreads("{'S': [['IQ', 'Alias', None, 1], [], []] + [list(range(1, 24))] * 2}");
    // The row is moved out of the temporary vector, which destroys the other rows at the end of
    // the statement.
    const auto external = std::move(Collect(Threads().GetRowIterator(L"S", false)).at(1));
    const auto internal = std::move(Collect(Threads().GetRowIterator(L"S", true)).at(1));

    for (const IFxThreadRowInfo* row : {external.get(), internal.get()})
    {
        EXPECT_THAT((Texts{row->GetThreadFamily(), row->GetCustomThreadFamily(), row->GetSizeDesignation(),
                           row->GetThreadDesignation(), row->GetCustomThreadDesignation()}),
                    ElementsAre(L"S", L"Alias", L"12", L"3", L"4"));
        EXPECT_EQ(row->IsInternalThread(), row == internal.get());
        EXPECT_EQ(row->GetUnitSystem(), IFxThreadRowInfo::EUnitSystem::kInch);
    }

    IFxThreadRowInfo::ParallelTexts texts;
    EXPECT_TRUE(external->GetParallelThreadInfo(texts));
    EXPECT_THAT(texts, ElementsAre(L"7", L"8", L"9", L"10", L"11", L"12", L"13"));
    EXPECT_EQ(external->GetThreadClass(), L"6");
    // Depth and runout exist for the internal thread alone. The external row still reports
    // success, with empty texts.
    EXPECT_THAT(LengthsOf(*external), ElementsAre(L"5", L"", L"3", L"", L""));

    EXPECT_TRUE(internal->GetParallelThreadInfo(texts));
    // The internal columns run backwards, from 20 down to 15, so that the texts come in the same
    // order as for the external thread; column 21 closes the list.
    EXPECT_THAT(texts, ElementsAre(L"20", L"19", L"18", L"17", L"16", L"15", L"21"));
    EXPECT_EQ(internal->GetThreadClass(), L"14");
    EXPECT_THAT(LengthsOf(*internal), ElementsAre(L"5", L"", L"3", L"22", L"23"));

    IFxThreadRowInfo::TaperTexts taperTexts{L"stale"};
    EXPECT_FALSE(internal->GetTaperThreadInfo(taperTexts));
    // The getter for the other kind of thread fails but clears every text, the stale one included.
    EXPECT_THAT(taperTexts, Each(L""));
}

TEST_F(ThreadRowTest, ATaperRowServesBothThreads)
{
    // A taper sheet has one set of columns for both threads, so the same two rows must come from
    // either iterator and differ only in what IsInternalThread says. T decides the kind even with
    // Q beside it.
    WriteThreads("{'S': [['MTQ', None, None, 1], [], [], list(range(1, 23)), {7: '0,25', 11: 0.5}]}");
    for (const bool internal : {false, true})
    {
        const auto rows = Collect(Threads().GetRowIterator(L"S", internal));
        ASSERT_THAT(rows, SizeIs(2));
        const IFxThreadRowInfo& row = *rows[0];
        EXPECT_EQ(row.IsInternalThread(), internal);
        EXPECT_EQ(row.GetThreadCategory(), IFxThreadRowInfo::EThreadCategory::kTaper);
        EXPECT_THAT((Texts{row.GetSizeDesignation(), row.GetThreadDesignation(), row.GetCustomThreadDesignation(),
                           row.GetThreadClass()}),
                    ElementsAre(L"1", L"1", L"2", L""));
        EXPECT_THAT(LengthsOf(row), ElementsAre(L"", L"5", L"5", L"21", L"22"));
        EXPECT_DOUBLE_EQ(row.GetAxialPitchInCm(), 0.25);
        EXPECT_DOUBLE_EQ(row.GetRadialDepthInCm(), 0.85);

        IFxThreadRowInfo::TaperTexts texts;
        EXPECT_TRUE(row.GetTaperThreadInfo(texts));
        // Column 5 is left out of these texts because it is the pitch.
        EXPECT_THAT(texts, ElementsAre(L"3", L"4", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13", L"14", L"15",
                                       L"16", L"17", L"18", L"19", L"20"));
        IFxThreadRowInfo::ParallelTexts parallelTexts{L"stale"};
        EXPECT_FALSE(row.GetParallelThreadInfo(parallelTexts));
        EXPECT_THAT(parallelTexts, Each(L""));

        // Unlike in a parallel table, a blank leading cell in a taper table does not repeat the
        // row above.
        EXPECT_EQ(rows[1]->GetThreadDesignation(), L"");
        // Column 21 is blank in this row, and the depth text equals the sum of its two cells, 0.25
        // + 0.5. The decimal comma is understood.
        EXPECT_THAT(LengthsOf(*rows[1]), ElementsAre(L"", L"", L"", L"0.750000", L""));
    }
}

TEST_F(ThreadRowTest, PitchAndDepthComeInCentimetres)
{
    // Depth is half the difference of columns 8 and 12: (10 - 8.5) / 2 = 0.75 mm, or 0.075 cm,
    // whatever column 7 says. Without column 12, columns 7 and 11 serve: (10.2 - 8.2) / 2 = 1 mm.
    // Columns 7 and 12 do not form a pair and give 0, and a negative result is kept.
    WriteThreads("{'M': [['MP', None, None, 1], [], [], {5: '1,5', 7: 99, 8: 10, 11: 1, 12: 8.5},"
                 "       {7: 10.2, 8: 10, 11: 8.2}, {7: 10, 12: 8}, {8: 8, 12: 10}],"
                 " 'I': [['IQ', None, None, 2], [], [], {5: 20, 8: 2, 12: 1}, {5: 0}, {5: -4}, {1: 1}]}");

    const std::tuple<const wchar_t*, size_t, double, double> cases[] = {
        {L"M", 0, 0.15, 0.075}, {L"M", 1, 0, 0.1}, {L"M", 2, 0, 0},   {L"M", 3, 0, -0.1},
        {L"I", 0, 0.127, 1.27}, {L"I", 1, 0.1, 0}, {L"I", 2, 0.1, 0}, {L"I", 3, 0, 0}};
    for (const auto& [type, index, pitch, depth] : cases)
    {
        const auto rows = Collect(Threads().GetRowIterator(type, false));
        EXPECT_NEAR(rows.at(index)->GetAxialPitchInCm(), pitch, 1e-12) << type << index;
        EXPECT_NEAR(rows.at(index)->GetRadialDepthInCm(), depth, 1e-12) << type << index;
    }
}

TEST_F(ThreadRowTest, AnIteratorHasNoRowBeforeFirstOrAtItsEnd)
{
    WriteThreads("{'S': [['MP', None, None, 1], [], [], [8]]}");
    // An unknown type gets an iterator as well, one without rows, so callers need no null check.
    for (const std::wstring type : {L"S", L"missing"})
    {
        const std::unique_ptr<IFxIterator<IFxThreadRowInfo*>> iterator(Threads().GetRowIterator(type, false));
        // In the first pass the iterator has never been started, in the second it stands on its
        // row after First. Stepping too far must be harmless both times, and First must be able to
        // start again.
        for (int pass = 0; pass < 2; ++pass)
        {
            iterator->Next();
            iterator->Next();
            EXPECT_TRUE(iterator->IsDone());
            EXPECT_THAT([&] { iterator->Current(); }, testing::ThrowsMessage<std::runtime_error>(
                                                          testing::StrEq("Attempted to dereference invalid iterator")));
            iterator->First();
            EXPECT_EQ(iterator->IsDone(), type != L"S");
        }
    }
}

// A row created without a table has no family to ask, so these getters need answers of their own.
// Even the taper row says parallel, since the kind comes from the table.
TEST(ThreadRowWithoutTableTest, AnswersAsANamelessMetricParallelOne)
{
    const KQxIFxParallelThreadRowInfo parallel;
    const KQxIFxTaperThreadRowInfo taper;
    for (const IFxThreadRowInfo* row : std::initializer_list<const IFxThreadRowInfo*>{&parallel, &taper})
    {
        EXPECT_EQ(row->GetThreadFamily() + row->GetCustomThreadFamily() + row->GetCustomThreadDesignation(), L"");
        EXPECT_EQ(row->GetUnitSystem(), IFxThreadRowInfo::EUnitSystem::kMetric);
        EXPECT_EQ(row->GetThreadCategory(), IFxThreadRowInfo::EThreadCategory::kParallel);
        EXPECT_EQ(row->GetAxialPitchInCm(), 0);
    }
}

// An explicit instantiation may name a private member, and InferPitchInfo has no caller to be tested through.
using Inference = void (KQxIFxParallelThreadRowInfo::*)(std::wstring&, std::wstring&) const;
// Declared here because a friend defined inside a class is not found by ordinary lookup without a
// declaration outside.
Inference InferPitchInfo();

template <Inference kMember>
struct PitchInference
{
    // Instantiating the template defines this function, with the member pointer built in. It is
    // not a template itself, so a second instantiation with another member would define it twice.
    friend Inference InferPitchInfo() { return kMember; }
};
template struct PitchInference<&KQxIFxParallelThreadRowInfo::InferPitchInfo>;

TEST(InferPitchInfoTest, ReadsTheDesignation)
{
    // Metric designations give the text behind the first x as pitch, or all of it when there is no
    // x. Inch ones give the threads per inch: the number behind the dash if there is one,
    // otherwise the leading number. The other text is emptied.
    const std::tuple<bool, const wchar_t*, Texts> cases[] = {{false, L"M8x1.25x2", {L"", L"1.25x2"}},
                                                             {false, L"M8", {L"", L"M8"}},
                                                             {true, L"2-4,5 UNC", {L"4,5", L""}},
                                                             {true, L"12UN", {L"12", L""}}};
    for (const auto& [inch, designation, expected] : cases)
    {
        ThreadTable table;
        table.isInch = inch;
        TableErrors errors;
        // The designation is the third cell. With no class given the row lands among the external
        // ones.
        ThreadTableBuilder(table, errors).AddRow(Texts{L"", L"", designation});
        const auto& row = dynamic_cast<KQxIFxParallelThreadRowInfo&>(*table.externalRows.at(0));
        Texts tpiAndPitch(2, L"stale");
        (row.*InferPitchInfo())(tpiAndPitch[0], tpiAndPitch[1]);
        EXPECT_EQ(tpiAndPitch, expected);
    }
}

} // namespace
