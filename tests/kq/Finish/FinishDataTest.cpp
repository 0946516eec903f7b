#include "host/SampleErrorNotice.h"
#include "kq/Finish/KQxFinishData.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxResult.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

namespace
{

using SampleFinishDataTest = HostTest;

TEST_F(SampleFinishDataTest, TheHostsOwnFileAnswersWithoutNotices)
{
    const KQxFinishData data;
    EXPECT_THAT(data.GetProcessesByType(L"Texture"), ElementsAre(L"Bead blasting", L"Knurling"));
    EXPECT_THAT(data.GetPropertiesByProcess(L"Hardening", L"Nitriding"), ElementsAre(Pair(L"Depth", L"0.3 mm")));
    EXPECT_THAT(m_host.Get<SampleErrorNotice>().TakeNotices(), IsEmpty());
}

class FinishDataTest : public HostTest
{
protected:
    std::wstring Write(std::string_view content) const { return m_data.Write(L"XML/de-DE/Finish.xml", content); }

    /// The user hears of a fault through the error notice alone.
    std::vector<std::string> TakeNotices() const
    {
        EXPECT_THAT(TakeReportedCodes(), IsEmpty());
        std::vector<std::string> notices;
        for (const std::wstring& notice : m_host.Get<SampleErrorNotice>().TakeNotices())
            notices.push_back(HNx::MakeNarrowString(notice));
        return notices;
    }

    static testing::Matcher<std::string> Notice(const char* code, std::wstring_view argument)
    {
        return AllOf(HasSubstr(code), HasSubstr('"' + HNx::MakeNarrowString(argument) + '"'));
    }

    TempFolder m_data;
    ScopedValue<std::wstring> m_designData{HNx::Settings().designDataFolder, m_data.Path()};
    ScopedValue<std::wstring> m_pack{HNx::Settings().languagePack, L"de-DE"};
};

TEST_F(FinishDataTest, EachQuestionPostsTheFaultsOnItsWayAndAnswersFromTheRest)
{
    Write(R"(<FinishFeatureDefinitions>
        <Note/> <Type/>
        <Type Id="Coat">
          <Process Name="Zinc"> <Thickness/> <Depth> 1 in </Depth> <Colour>Grey</Colour> </Process>
          <Process/> <Step Name="Rinse"/>
          <Process Name="zinc"> <Thickness>9</Thickness> </Process>
          <Process Name="Zinc"> <Depth>2</Depth> <Thickness>3</Thickness> <Thickness>4</Thickness> </Process>
        </Type>
        <Type Id="Coat"> <Process Name="Later"/> </Type>
        <Unreached/>
      </FinishFeatureDefinitions>)");
    const KQxFinishData data;
    const auto otherThanType = Notice("E02F0022", L"Type");
    const auto noId = Notice("E02F0023", L"Id");
    const auto faults = ElementsAre(otherThanType, noId, Notice("E02F0023", L"Name"), Notice("E02F0022", L"Process"));

    EXPECT_THAT(data.GetProcessesByType(L"Coat"), ElementsAre(L"Zinc", L"zinc", L"Zinc"));
    EXPECT_THAT(TakeNotices(), faults);
    EXPECT_THAT(data.GetPropertiesByProcess(L"Coat", L"Zinc"),
                ElementsAre(Pair(L"Depth", L" 1 in "), Pair(L"Thickness", L"3")));
    EXPECT_THAT(TakeNotices(), faults);
    EXPECT_THAT(data.GetProcessesByType(L"coat"), IsEmpty());
    EXPECT_THAT(TakeNotices(), ElementsAre(otherThanType, noId, otherThanType));
}

TEST_F(FinishDataTest, OfTheFilesThatGiveNoAnswersOnlyAnUnreadableOneIsPosted)
{
    const auto isValidThoughEmpty = [] {
        const KQxFinishData data;
        EXPECT_THAT(data.GetProcessesByType(L"Coat"), IsEmpty());
        EXPECT_THAT(data.GetPropertiesByProcess(L"Coat", L"Zinc"), IsEmpty());
        return data.IsValid();
    };
    EXPECT_FALSE(isValidThoughEmpty());
    Write(R"(<Other><Note/><Type Id="Coat"><Process Name="Zinc"/></Type></Other>)");
    EXPECT_TRUE(isValidThoughEmpty());
    EXPECT_THAT(TakeNotices(), IsEmpty());

    const std::wstring path = Write("<FinishFeatureDefinitions>");
    EXPECT_FALSE(isValidThoughEmpty());
    EXPECT_THAT(TakeNotices(), ElementsAre(Notice("E02F0021", path)));
}

TEST_F(FinishDataTest, ADevelopmentEnvironmentLooksInTheDesignDataFolderItself)
{
    const std::wstring path = Write("");
    EXPECT_EQ(KQxFinishDataUtil::GetFullPathExists(L"Finish.xml", true), path);

    const ScopedValue development(HNx::Settings().development, true);
    EXPECT_EQ(KQxFinishDataUtil::GetFullPathExists(L"Finish.xml", true), L"");
    EXPECT_THAT(TakeNotices(), ElementsAre(Notice("E02F0020", m_data.Path(L"Finish.xml"))));
}

} // namespace
