#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxErrorNotice.h"
#include "platform/os/Files.h"
#include "tests/kq/Thread/FakeSpreadsheetProgram.h"
#include "tests/kq/Thread/TablesFixture.h"
#include "tests/support/Python.h"

#include <optional>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{

constexpr LCID kGerman = 0x0407;

/// Through the spreadsheet program or not, and the user's locale.
class SampleTablesTest : public TablesTest, public testing::WithParamInterface<std::tuple<bool, LCID>>
{
protected:
    SampleTablesTest()
    {
        HNx::Settings().designDataFolder = m_host.Path(L"DesignData");
        HNx::Settings().userLocale = std::get<LCID>(GetParam());
        if (std::get<bool>(GetParam()))
            m_program.emplace();
    }

    void TearDown() override
    {
        EXPECT_THAT(TakeNotices(), IsEmpty());
        if (m_program)
        {
            EXPECT_THAT(m_program->calls, testing::Contains(L"Value"));
            EXPECT_EQ(m_program->runningPrograms, 0);
        }
    }

    static std::wstring AsTheUserWrites(std::wstring number)
    {
        if (std::get<LCID>(GetParam()) == kGerman)
            std::ranges::replace(number, L'.', L',');
        return number;
    }

    std::optional<FakeSpreadsheetProgram> m_program;
};

TEST_P(SampleTablesTest, LeadFromTypeToPitch)
{
    struct Choice
    {
        std::wstring type;
        std::wstring size;
        Texts designations;
        Texts classes;
        double pitch;
        double depth;
    };
    const Choice choices[] = {
        {L"ISO Metric", L"8", {L"M8x1.25", L"M8x1"}, {L"6H"}, 0.125, (8 - 6.647) / 20},
        {L"Unified", L"0.25", {L"1/4-20 UNC", L"1/4-28 UNF"}, {L"2B", L"3B"}, 0.127, 0.0541 * 1.27},
        {L"NPT", L"1/2-14 NPT", {L"1/2-14 NPT"}, {L""}, 0.07143 * 1.27, 0.05714 * 1.27}};

    EXPECT_THAT(Threads().GetThreadTypes(), ElementsAre(L"ISO Metric", L"Unified", L"NPT"));
    for (const Choice& choice : choices)
    {
        const std::wstring size = AsTheUserWrites(choice.size);
        EXPECT_THAT(Threads().GetSizeDesignations(choice.type, true), testing::Contains(size));
        EXPECT_EQ(Threads().GetThreadDesignations(choice.type, size, true), choice.designations);
        EXPECT_EQ(Threads().GetThreadClasses(choice.type, choice.designations[0], true), choice.classes);

        const std::unique_ptr<IFxThreadRowInfo> row(
            Threads().FindRow(choice.type, choice.designations[0], choice.classes[0], true));
        ASSERT_TRUE(row) << choice.type;
        EXPECT_NEAR(row->GetAxialPitchInCm(), choice.pitch, 1e-9);
        EXPECT_NEAR(row->GetRadialDepthInCm(), choice.depth, 1e-9);
    }
    EXPECT_EQ(Threads().GetDesignationOfCustom(L"ISO Metric", L"M8"), L"M8x1.25");
}

TEST_P(SampleTablesTest, LeadFromFastenerToClearance)
{
    EXPECT_THAT(Fasteners().GetFastenerTypes(), ElementsAre(L"Metric", L"Inch"));
    EXPECT_THAT(Fasteners().GetColumn1Values(L"Metric"), ElementsAre(L"Hexagon head", L"Socket head"));

    const std::unique_ptr<IFxFastenerRowInfo> row(Fasteners().FindRow(L"Metric", L"Socket head", L"M8"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetFastenerType(), L"Metric");
    EXPECT_EQ(row->GetColumn4(), AsTheUserWrites(L"8.4"));
    EXPECT_EQ(row->GetColumn7(), L"15");
}

INSTANTIATE_TEST_SUITE_P(Readers, SampleTablesTest,
                         testing::Combine(testing::Bool(), testing::Values(LCID{kEnglishUnitedStates}, kGerman)));

class TableLifeTest : public TablesTest
{
protected:
    /// One type "S" in each workbook, with one row that has this key.
    void WriteBoth(const std::string& key) const
    {
        WriteThreads("{'S': [['MP', '" + key + "', None, 1], [], [], ['" + key + "']]}");
        WriteFasteners("{'S': [['M', 1], [], [], ['" + key + "'] * 8]}");
    }

    /// The keys that the two databases answer, together.
    static Texts Keys()
    {
        Texts keys = Threads().GetSizeDesignations(L"S", false);
        std::ranges::copy(Fasteners().GetColumn1Values(L"S"), std::back_inserter(keys));
        return keys;
    }
};

TEST_F(TableLifeTest, AMissingWorkbookIsAnnouncedOnceAQueryUntilItAppears)
{
    for (int query = 0; query < 2; ++query)
    {
        EXPECT_THAT(Keys(), IsEmpty());
        EXPECT_THAT(TakeNotices(), ElementsAre(IsError(L"ll_KQ_THREAD_MISSING_FILE", {TablePath(L"Thread.xlsx")}),
                                               IsError(L"E02F0016", {TablePath(L"Clearance.xlsx")})));
    }
    EXPECT_THAT(TakeReportedCodes(), IsEmpty()) << "the user must not hear of it twice";

    WriteBoth("new");
    EXPECT_THAT(Keys(), ElementsAre(L"new", L"new"));
    EXPECT_THAT(TakeNotices(), IsEmpty());
}

TEST_F(TableLifeTest, NothingIsPostedToAHostWithoutAnErrorNotice)
{
    DMe::StaticInterfaceSet()->Remove<IFxErrorNotice>();
    EXPECT_THAT(Keys(), IsEmpty());
    EXPECT_THAT(TakeNotices(), IsEmpty());
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
}

TEST_F(TableLifeTest, AHostMayQueryOrResetWhileItShowsANotice)
{
    struct Notice : IFxErrorNotice
    {
        void PostError(std::wstring_view) override
        {
            std::exchange(reaction, [] {})();
        }
        void PostKeyedMessage(std::wstring_view, Argument, Argument, Argument) override {}
        std::function<void()> reaction;
    } notice;
    DMe::StaticInterfaceSet()->Remove<IFxErrorNotice>();
    const DMeStaticInterface offer(IFxErrorNotice::kId, notice);
    WriteThreads("{'Bad': [['x', None, None, 2]],"
                 " 'S': [['MP', None, None, 1], [], [], [1, None, 'd', 'c1'], [2, None, 'd', 'c2'], [3]]}");
    WriteFasteners("{'Bad': [['x', 2]], 'S': [['M', 1]]}");

    Texts seen;
    notice.reaction = [&] { seen = Fasteners().GetFastenerTypes(); };
    EXPECT_EQ(Fasteners().GetFastenerTypes(), (Texts{L"S", L"Bad"}));
    EXPECT_THAT(seen, SizeIs(2));

    notice.reaction = [&] { seen = Threads().GetSizeDesignations(L"S", false); };
    EXPECT_EQ(Threads().GetTypeAliases(), (Texts{L"S", L"Bad"}));
    EXPECT_THAT(seen, ElementsAre(L"1", L"2", L"3"));

    Threads().Reset();
    Threads().GetThreadTypes();
    notice.reaction = [] { Threads().Reset(); };
    EXPECT_THAT(Keys(), IsEmpty());
    EXPECT_THAT(Keys(), SizeIs(3));
}

TEST_F(TableLifeTest, TablesStayUntilAResetTakesUpTheNewFolder)
{
    WriteBoth("old");
    EXPECT_TRUE(Threads().HasFolderChanged() && Fasteners().HasFolderChanged());
    Threads().Reset();
    Fasteners().Reset();
    EXPECT_FALSE(Threads().HasFolderChanged() || Fasteners().HasFolderChanged());
    EXPECT_THAT(Keys(), ElementsAre(L"old", L"old"));

    HNx::Settings().designDataFolder = m_folder.Path(L"moved");
    WriteBoth("new");
    EXPECT_TRUE(Threads().HasFolderChanged() && Fasteners().HasFolderChanged());
    EXPECT_THAT(Keys(), ElementsAre(L"old", L"old"));

    Threads().Reset();
    Fasteners().Reset();
    EXPECT_THAT(Keys(), ElementsAre(L"new", L"new"));
    EXPECT_EQ(Threads().GetAliasOfType(L"S"), L"new");
    EXPECT_EQ(Threads().GetTypeOfAlias(L"old"), L"");
}

TEST_F(TableLifeTest, NothingIsKeptOfAWorkbookThatCannotBeOpened)
{
    const auto damage = [this] {
        for (const wchar_t* name : {L"Thread.xlsx", L"Clearance.xlsx"})
            ASSERT_TRUE(HNx::SaveFile(TablePath(name), "not a workbook"));
    };
    ASSERT_TRUE(HNx::CreateFolders(TablePath(L"")));
    damage();
    EXPECT_THAT(Keys(), IsEmpty());

    // It opens and names its sheet, which then cannot be read.
    WriteBoth("key");
    RunPython(R"(
import sys
for path in sys.argv[1:]:
    content = open(path, 'rb').read()
    open(path, 'wb').write(content.replace(b'worksheets/sheet1', b'worksheets/sheetX'))
)",
              {TablePath(L"Thread.xlsx"), TablePath(L"Clearance.xlsx")});
    EXPECT_THAT(Keys(), IsEmpty());

    WriteBoth("key");
    EXPECT_THAT(Threads().GetThreadTypes(), SizeIs(1));
    EXPECT_THAT(Fasteners().GetFastenerTypes(), SizeIs(1));
    damage();
    EXPECT_THAT(Keys(), IsEmpty());

    WriteBoth("key");
    EXPECT_THAT(Keys(), ElementsAre(L"key", L"key"));
    EXPECT_THAT(TakeNotices(), IsEmpty());
}

} // namespace
