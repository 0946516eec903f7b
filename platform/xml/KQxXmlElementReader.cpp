#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"
#include "platform/xml/XmlSyntax.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace
{
using XmlError = KQxXmlElement::exception;

/// pugixml passes over much that is not well formed. These options keep all of it in the tree, references included, for
/// the code below to refuse.
constexpr unsigned kKeepEverything = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata |
                                     pugi::parse_comments | pugi::parse_doctype | pugi::parse_fragment;

void Parse(pugi::xml_document& document, std::string_view bytes, unsigned options, pugi::xml_encoding encoding)
{
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), options, encoding);
    if (!result)
        throw XmlError(HNx::MakeWideString(result.description()) + L" at offset " +
                       HNxConvertor::AsString16(result.offset) + L".");
}

std::wstring Decode(std::string_view text)
{
    if (!HNx::IsValidUtf8(text))
        throw XmlError(L"The text is not in the encoding that it declares.");
    return HNx::MakeWideString(text);
}

std::wstring DecodeName(const char* text)
{
    std::wstring name = Decode(text);
    if (!KQxXmlElement::IsValidName(name))
        throw XmlError(L"\"" + name + L"\" is not a valid XML name.");
    return name;
}

/// @param reference what stands between "&" and ";".
wchar_t ReferencedCharacter(std::wstring_view reference)
{
    const auto* entity = std::ranges::find(XmlSyntax::kEntities, reference, &XmlSyntax::Entity::name);
    if (entity != std::end(XmlSyntax::kEntities))
        return entity->character;

    if (reference.starts_with(L'#'))
    {
        const bool hexadecimal = reference.starts_with(L"#x");
        const std::wstring_view digits = reference.substr(hexadecimal ? 2 : 1);
        const auto code = HNx::ScanUInt32(digits, hexadecimal ? 16 : 10);
        if (code.length == digits.size() && XmlSyntax::IsCharacter(code.value))
            return static_cast<wchar_t>(code.value);
    }
    throw XmlError(L"A reference names no character.");
}

std::wstring ExpandReferences(std::wstring_view text)
{
    std::wstring expanded;
    for (size_t special; (special = text.find_first_of(L"&<")) != std::wstring_view::npos;)
    {
        const size_t end = text.find(L';', special);
        if (text[special] == L'<' || end == std::wstring_view::npos)
            throw XmlError(L"A \"&\" or \"<\" is not escaped.");
        expanded.append(text.substr(0, special)) += ReferencedCharacter(text.substr(special + 1, end - special - 1));
        text.remove_prefix(end + 1);
    }
    return expanded.append(text);
}

std::wstring DecodeEscaped(const char* text)
{
    return std::strpbrk(text, "&<") ? ExpandReferences(Decode(text)) : Decode(text);
}

bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

std::wstring TextOf(pugi::xml_node parent)
{
    const bool holdsMarkup = !std::all_of(parent.begin(), parent.end(), IsText);
    std::wstring text;
    for (const pugi::xml_node node : parent)
    {
        if (!IsText(node))
            continue;
        if (node.type() == pugi::node_cdata)
            text += Decode(node.value());
        else if (!holdsMarkup || !XmlSyntax::IsLayout(std::string_view(node.value())))
            text += DecodeEscaped(node.value());
    }
    return text;
}

pugi::xml_node RootOf(const pugi::xml_document& document)
{
    const auto count = [&](pugi::xml_node_type type) {
        return std::count_if(document.begin(), document.end(), [type](auto node) { return node.type() == type; });
    };
    if (count(pugi::node_doctype) != 0)
        throw XmlError(L"A document type declaration is not allowed.");
    if (count(pugi::node_element) != 1 || !TextOf(document).empty())
        throw XmlError(L"The document does not consist of exactly one element.");
    return document.document_element();
}

/// The element below `root` that a node of `root`'s own markup stands for, or that holds the node.
const KQxXmlElement& Counterpart(const KQxXmlElement& root, pugi::xml_node node)
{
    if (node.parent().type() != pugi::node_element)
        return root;
    const KQxXmlElement& parent = Counterpart(root, node.parent());
    if (node.type() != pugi::node_element)
        return parent;

    auto child = parent.begin();
    while ((node = node.previous_sibling()))
        child += node.type() == pugi::node_element;
    return *child;
}
} // namespace

class KQxXmlElement::Reader
{
public:
    explicit Reader(std::shared_ptr<const std::wstring> url = {}) : m_url(std::move(url)) {}

    KQxXmlElement Read(std::string_view bytes, pugi::xml_encoding encoding)
    {
        pugi::xml_document document;
        Parse(document, bytes, kKeepEverything, encoding);
        return ReadElement(RootOf(document), 1);
    }

private:
    KQxXmlElement ReadElement(pugi::xml_node node, int depth)
    {
        if (depth > kMaxDepth)
            throw exception(L"The elements are nested too deeply.");
        KQxXmlElement element(DecodeName(node.name()));
        element.m_url = m_url;
        element.m_text = TextOf(node);

        ReadAttributes(node, element);
        for (const pugi::xml_node child : node)
        {
            if (child.type() == pugi::node_element)
                element.push_back(ReadElement(child, depth + 1));
        }
        return element;
    }

    void ReadAttributes(pugi::xml_node node, KQxXmlElement& element)
    {
        m_attributeNames.clear();
        for (const pugi::xml_attribute attribute : node.attributes())
            m_attributeNames.push_back(attribute.name());
        std::ranges::sort(m_attributeNames);
        if (std::ranges::adjacent_find(m_attributeNames) != m_attributeNames.end())
            throw exception(L"The element \"" + element.m_name + L"\" repeats an attribute.");

        element.m_attributes.reserve(m_attributeNames.size());
        for (const pugi::xml_attribute attribute : node.attributes())
            element.m_attributes.emplace_back(DecodeName(attribute.name()), DecodeEscaped(attribute.value()));
    }

    std::shared_ptr<const std::wstring> m_url;
    std::vector<std::string_view> m_attributeNames; ///< Kept only to spare each element an allocation.
};

void KQxXmlElement::load(const std::wstring& path)
{
    const std::optional<std::string> content = HNx::ReadTextFile(path);
    if (!content)
        throw exception(L"The file cannot be read.");
    *this = Reader(std::make_shared<const std::wstring>(path)).Read(*content, pugi::encoding_auto);
}

void KQxXmlElement::xml(std::wstring_view markup)
{
    *this = Reader().Read(HNx::MakeNarrowString(markup), pugi::encoding_utf8);
}

std::optional<KQxXmlElement> KQxXmlElement::SelectSingleNode(std::wstring_view xpath) const
{
    pugi::xml_document document;
    Parse(document, HNx::MakeNarrowString(xml()), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    try
    {
        const pugi::xpath_node found = document.document_element().select_node(HNx::MakeNarrowString(xpath).c_str());
        if (!found)
            return std::nullopt;
        return Counterpart(*this, found.attribute() ? found.parent() : found.node());
    }
    catch (const pugi::xpath_exception& error)
    {
        throw exception(HNx::MakeWideString(error.what()));
    }
}
