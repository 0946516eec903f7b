#include "kq/currency/XmlUtil.h"

#include "platform/database/HNxTranslatingString.h"
#include "platform/util/Format.h"
#include "platform/util/HNxResult.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr HNxError kBadColor{"currency\\KQxXmlElement", 0xE02F0007, 96};
constexpr int kColorDigits = 10;
constexpr std::wstring_view kEmptySuffix = L"NullString";
constexpr wchar_t kEscapedBlank = L'\\';

/// Removes a colour's component from the front of the text. False when there is no number that a float can hold.
bool Take(auto& text, float& component)
{
    const auto number = HNx::ScanDouble(text);
    text.remove_prefix(number.length);
    component = static_cast<float>(number.value);
    return number && std::isfinite(component);
}

struct TranslatingStringFields
{
    std::wstring text;
    bool isRenamed = false;
    uint32_t numericSuffix = 0;
    std::wstring_view textSuffix;
    std::wstring_view internalName;
};

/// Reads up to the first field that fails. The text may be empty and the text suffix may hold blanks, so the fields are
/// not simply words.
TranslatingStringFields SplitFields(std::wstring_view rest)
{
    TranslatingStringFields fields;
    fields.text = rest.substr(0, rest.find(L' '));
    rest.remove_prefix(fields.text.size());

    const auto flag = HNx::ScanUInt32(rest);
    if (!flag || flag.value > 1)
        return fields;
    fields.isRenamed = flag.value == 1;
    rest.remove_prefix(flag.length);

    const auto number = HNx::ScanUInt32(rest);
    if (!number || number.outOfRange)
        return fields;
    fields.numericSuffix = number.value;
    rest.remove_prefix(number.length);

    rest = rest.substr(0, rest.find_last_not_of(L' ') + 1);
    rest.remove_prefix(rest.starts_with(L' '));
    const size_t lastBlank = rest.rfind(L' ');
    fields.textSuffix = rest.substr(0, lastBlank);
    if (lastBlank != std::wstring_view::npos)
        fields.internalName = rest.substr(lastBlank + 1);
    return fields;
}

} // namespace

PLxColor XmlUtil::GetColor(const KQxXmlElement& element, std::wstring_view attributeName)
{
    const auto attribute = element[attributeName];
    PLxColor color;
    // A number reads alike from UTF-8 and from wide text: no character beyond ASCII is white space or a digit.
    const bool isRead = attribute.Read([&color](auto rest) {
        return Take(rest, color.red) && Take(rest, color.green) && Take(rest, color.blue) && Take(rest, color.alpha);
    });
    if (isRead)
        return color;
    HNx::ReportResult(HNxErrorN(kBadColor, attribute.key(), L"float", attribute.as_str(), element.url()));
    return {};
}

std::wstring XmlUtil::ToString(const PLxColor& color)
{
    const auto text = [](float component) { return HNx::FormatGeneral(component, kColorDigits); };
    return text(color.red) + L' ' + text(color.green) + L' ' + text(color.blue) + L' ' + text(color.alpha);
}

HNxTranslatingString XmlUtil::ReadTranslatingStringAttribute(const KQxXmlElement& element,
                                                             std::wstring_view attributeName)
{
    TranslatingStringFields fields = SplitFields(element[attributeName].str());
    HNxTranslatingString string(HNx::MakeNarrowString(fields.internalName), fields.numericSuffix,
                                HNx::Trim(fields.textSuffix) == kEmptySuffix ? std::wstring_view() : fields.textSuffix);
    if (fields.isRenamed)
    {
        std::ranges::replace(fields.text, kEscapedBlank, L' ');
        string.Rename(fields.text);
    }
    return string;
}

std::wstring XmlUtil::WriteTranslatingStringAttribute(const HNxTranslatingString& string)
{
    std::wstring text = string.GetString();
    std::ranges::replace(text, L' ', kEscapedBlank);
    return HNx::FormatString16(L"{} {:d} {} {} {}", text, string.IsRenamed(), string.NumericSuffix(),
                               string.TextSuffix().empty() ? kEmptySuffix : string.TextSuffix(),
                               HNx::MakeWideString(string.TranslatorInternalName()));
}
