/*
 * Gives access to the name, attributes and children of an XML element, and converts attribute
 * values from and to text. An element can hold its name and attributes as narrow views into its
 * document. Comparisons use these views directly, while asking for a wide string by reference or
 * assigning an attribute first decodes them into the element's own strings. That step goes one way
 * and happens in const methods too, so lookups have to consider both forms.
 */
#include "platform/xml/KQxXmlElement.h"

#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"

#include <algorithm>

namespace
{

// Both ends belong to the range. The largest bound below, 0xEFFFF, needs a wchar_t of more than 16
// bits.
struct Range
{
    wchar_t first;
    wchar_t last;
};

// The productions NameStartChar and NameChar of XML 1.0, fifth edition.
constexpr Range kNameStart[] = {{L':', L':'},     {L'A', L'Z'},     {L'_', L'_'},     {L'a', L'z'},
                                {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},
                                {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
                                {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}};
// Holds only what is allowed in addition after the first character, so later characters are tested
// against both tables: "a-1" is a name and "-a" is not.
constexpr Range kNameRest[] = {{L'-', L'.'}, {L'0', L'9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};

bool IsIn(std::span<const Range> ranges, wchar_t c)
{
    return std::ranges::any_of(ranges, [c](const Range& range) { return c >= range.first && c <= range.last; });
}

auto FindAttribute(auto& attributes, std::wstring_view name)
{
    return std::ranges::find(attributes, name, &KQxXmlElement::attribute_pair::first);
}

/// Compares an ASCII name with a wide one.
bool AreEqual(std::string_view encoded, std::wstring_view name)
{
    return encoded.size() == name.size() && std::equal(encoded.begin(), encoded.end(), name.begin());
}

const std::string_view* FindEncodedValue(const auto& attributes, std::wstring_view name)
{
    const auto found = std::ranges::find_if(attributes, [&](const auto& pair) { return AreEqual(pair.first, name); });
    return found != attributes.end() ? &found->second : nullptr;
}

std::wstring Widen(std::string_view text)
{
    return HNx::MakeWideString(text);
}

std::wstring Widen(std::wstring_view text)
{
    return std::wstring(text);
}

} // namespace

bool KQxXmlElement::IsValidName(std::wstring_view name)
{
    return !name.empty() && IsIn(kNameStart, name.front()) &&
           std::ranges::all_of(name, [](wchar_t c) { return IsIn(kNameStart, c) || IsIn(kNameRest, c); });
}

std::string_view KQxXmlElement::EncodedName() const
{
    // An element that was moved from keeps the view, but not its document.
    return m_document ? m_encodedName : std::string_view{};
}

const std::wstring& KQxXmlElement::name() const
{
    // Decodes once: the view is cleared below, and from then on m_name is the only source of the
    // name.
    if (const std::string_view encoded = EncodedName(); !encoded.empty())
        m_name = HNx::MakeWideString(encoded);
    m_encodedName = {};
    return m_name;
}

bool KQxXmlElement::nameIsEqual(std::wstring_view name) const
{
    const std::string_view encoded = EncodedName();
    return encoded.empty() ? m_name == name : AreEqual(encoded, name);
}

std::vector<KQxXmlElement::attribute_pair>& KQxXmlElement::DecodedAttributes() const
{
    // Taken before the count is cleared, since the loop still reads these entries.
    const std::span<const EncodedAttribute> encoded = EncodedAttributes();
    m_encodedAttributeCount = 0;
    m_attributes.reserve(m_attributes.size() + encoded.size());
    for (const auto& [name, value] : encoded)
        m_attributes.emplace_back(HNx::MakeWideString(name), HNx::MakeWideString(value));
    return m_attributes;
}

KQxXmlElement::attribute KQxXmlElement::operator[](std::wstring_view name)
{
    return {*this, name};
}

KQxXmlElement::const_attribute KQxXmlElement::operator[](std::wstring_view name) const
{
    return {*this, name};
}

bool KQxXmlElement::attribute_exists(std::wstring_view name) const
{
    return FindEncodedValue(EncodedAttributes(), name) || FindAttribute(m_attributes, name) != m_attributes.end();
}

KQxXmlElement::const_iterator KQxXmlElement::find(std::wstring_view name) const
{
    return std::ranges::find_if(m_children, [&](const KQxXmlElement& child) { return child.nameIsEqual(name); });
}

// The narrow copy is made from m_text, because the parameter has been moved from by then. m_text
// must therefore stay declared before m_narrowText.
KQxXmlElement::exception::exception(std::wstring text)
    : m_text(std::move(text)), m_narrowText(HNx::MakeNarrowString(m_text))
{}

// Decodes all attributes of the element, since the reference needs a wide string to refer to. It
// points into the attribute list, so adding an attribute may invalidate it.
const std::wstring& KQxXmlElement::const_attribute::str() const
{
    const auto& attributes = m_element.DecodedAttributes();
    const auto found = FindAttribute(attributes, m_key);
    return found != attributes.end() ? found->second : HNxUtil::EmptyString();
}

// No value means that the element holds no encoded attributes, which says nothing about the
// decoded ones. An empty text means that the key is absent or that its value is empty.
std::optional<std::string_view> KQxXmlElement::const_attribute::EncodedText() const
{
    const std::span<const EncodedAttribute> encoded = m_element.EncodedAttributes();
    if (encoded.empty())
        return std::nullopt;
    const std::string_view* value = FindEncodedValue(encoded, m_key);
    return value ? *value : std::string_view();
}

std::wstring KQxXmlElement::const_attribute::as_str() const
{
    return Read([](auto text) { return Widen(text); });
}

int32_t KQxXmlElement::const_attribute::as_int() const
{
    return Read([](auto text) { return HNx::ScanInt32(text).value; });
}

uint32_t KQxXmlElement::const_attribute::as_uint() const
{
    return Read([](auto text) { return HNx::ScanUInt32(text).value; });
}

double KQxXmlElement::const_attribute::as_double() const
{
    return Read([](auto text) {
        // Plain numbers are read without widening. Only when there is none does the text go to the
        // second reader, which knows "inf" and "nan" but takes wide text alone. Other text gives
        // 0.
        const HNx::Scanned<double> number = HNx::ScanDouble(text);
        return number ? number.value : HNx::ScanAnyDouble(Widen(text)).value;
    });
}

bool KQxXmlElement::const_attribute::as_bool() const
{
    return Read([](auto text) {
        // What this library writes, and so nearly every file holds.
        if (text.size() == 1 && (text[0] == '0' || text[0] == '1'))
            return text[0] == '1';
        // "2" and "0.5" are true, and "0.0" is false. Without a number only "true" counts, in
        // either case and with space around it, so "yes" and empty text are false.
        const HNx::Scanned<double> number = HNx::ScanDouble(text);
        return number ? number.value != 0.0 : HNx::EqualsNoCase(HNx::Trim(Widen(text)), L"true");
    });
}

KQxXmlElement::attribute& KQxXmlElement::attribute::operator=(std::wstring_view text)
{
    // The encoded views cannot be changed, so all attributes are decoded first. An existing key
    // keeps its place in the list, and a new one goes to the end.
    auto& attributes = m_target.DecodedAttributes();
    if (const auto found = FindAttribute(attributes, m_key); found != attributes.end())
        found->second = text;
    else
        attributes.emplace_back(m_key, text);
    return *this;
}

KQxXmlElement::attribute& KQxXmlElement::attribute::operator=(int32_t value)
{
    return *this = HNxConvertor::AsString16(value);
}

KQxXmlElement::attribute& KQxXmlElement::attribute::operator=(uint32_t value)
{
    return *this = HNxConvertor::AsString16(value);
}

KQxXmlElement::attribute& KQxXmlElement::attribute::operator=(double value)
{
    // The shortest exact form keeps 0.1 as "0.1" and loses no precision when it is read again.
    return *this = HNx::FormatShortest(value);
}
