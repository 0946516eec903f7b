#include "kq/currency/XmlUtil.h"

#include "platform/util/HNxResult.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"

#include <sstream>

namespace
{
constexpr HNxError kBadColor{"currency\\KQxXmlElement", 0xE02F0007, 96};
constexpr int kColorDigits = 10;
} // namespace

PLxColor XmlUtil::GetColor(const KQxXmlElement& element, std::wstring_view attributeName)
{
    const auto attribute = element[attributeName];
    std::wistringstream stream(attribute.as_str());
    stream.imbue(std::locale::classic());
    if (PLxColor color; stream >> color.red >> color.green >> color.blue >> color.alpha)
        return color;
    HNx::ReportResult(HNxErrorN(kBadColor, attribute.key(), L"float", attribute.str(), element.url()));
    return {};
}

std::wstring XmlUtil::ToString(const PLxColor& color)
{
    const auto text = [](float component) { return HNx::FormatGeneral(component, kColorDigits); };
    return text(color.red) + L' ' + text(color.green) + L' ' + text(color.blue) + L' ' + text(color.alpha);
}
