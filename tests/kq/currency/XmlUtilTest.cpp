#include "kq/currency/XmlUtil.h"

#include "platform/util/HNxResult.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace
{
TEST(ColorText, HasTenDigitsAndIgnoresWhatFollowsTheFourthNumber)
{
    const PLxColor color{1, 0.1f, 0.25f, 1e-7f};
    EXPECT_EQ(XmlUtil::ToString(color), L"1 0.1000000015 0.25 1.000000012e-07");

    const HNxResultMessageParent scope;
    KQxXmlElement element;
    element[L"Color"] = L"\t" + XmlUtil::ToString(color) + L" more";
    EXPECT_EQ(XmlUtil::GetColor(element, L"Color"), color);
    EXPECT_FALSE(scope.HasPendingMessages());
}

TEST(ColorText, AShortTextGivesZerosAndReportsWhereItStands)
{
    const TempFolder folder;
    const std::wstring path = folder.Write(L"a.xml", "<Style Color='0.2 0.4 0.6'/>");
    KQxXmlElement element;
    element.load(path);
    const HNxResultMessageParent scope;

    EXPECT_EQ(XmlUtil::GetColor(element, L"Color"), PLxColor());

    ASSERT_EQ(scope.PendingMessages().size(), 1u);
    const HNxResult& result = scope.PendingMessages().front();
    EXPECT_EQ(std::tuple(result.Code(), result.Source(), result.Line()),
              std::tuple(0xE02F0007, "currency\\KQxXmlElement", 96));
    EXPECT_THAT(result.Arguments(), testing::ElementsAre(L"Color", L"float", L"0.2 0.4 0.6", path));
}
} // namespace
