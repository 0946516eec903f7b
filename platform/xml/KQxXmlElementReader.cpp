#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"
#include "platform/xml/XmlSyntax.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <deque>

namespace
{

using XmlError = KQxXmlElement::exception;

/// pugixml passes over much that is not well formed. These options keep all of it in the tree, references included, for
/// the code below to refuse.
constexpr unsigned kKeepEverything = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata |
                                     pugi::parse_comments | pugi::parse_doctype | pugi::parse_fragment;

/// Also drop, in the parse itself, white space texts but one that is an element's only child. Below, a white space text
/// is dropped where markup stands beside it, and so the two agree, unless a text is split by what the parser does not
/// keep as markup: a literal section, a processing instruction or a declaration, inside an element. These options keep
/// the first two in the tree and refuse the third, and such a document is parsed again with kKeepEverything.
constexpr unsigned kDropLayout = (kKeepEverything & ~pugi::parse_ws_pcdata) | pugi::parse_ws_pcdata_single |
                                 pugi::parse_pi | pugi::parse_declaration;

/// Thrown when the tree that kDropLayout gave may have lost text.
struct LayoutUnclear
{};

void ThrowUnless(const pugi::xml_parse_result& result)
{
    if (!result)
        throw XmlError(HNx::MakeWideString(result.description()) + L" at offset " +
                       HNxConvertor::AsString16(result.offset) + L".");
}

void Parse(pugi::xml_document& document, std::string_view bytes, unsigned options, pugi::xml_encoding encoding)
{
    ThrowUnless(document.load_buffer(bytes.data(), bytes.size(), options, encoding));
}

/// A name or a value as the parser left it, measured and classified together.
struct Scanned
{
    std::string_view text;
    bool isPlain; ///< Whether every character passes the test given.
};

/// The test stops at the terminating null, and past the first character that fails only the length is sought.
Scanned Scan(const char* text, auto isPlain)
{
    const char* end = text;
    while (*end != '\0' && isPlain(static_cast<unsigned char>(*end)))
        ++end;
    if (*end == '\0')
        return {{text, end}, true};
    return {{text, end + std::strlen(end)}, false};
}

/// @param isAscii whether the whole document is ASCII, so that only the length of a name is sought.
Scanned ScanName(const char* name, bool isAscii)
{
    if (isAscii)
        return {{name, std::strlen(name)}, true};
    return Scan(name, [](unsigned char c) { return c < 0x80; });
}

/// A value is plain when it is ASCII that stands for itself, as nearly all are. In a document that is all ASCII only
/// the characters of markup are sought, many at a time.
Scanned ScanValue(const char* value, bool isAscii)
{
    if (!isAscii)
        return Scan(value, [](unsigned char c) { return c < 0x80 && c != '&' && c != '<'; });
    const size_t plain = std::strcspn(value, "&<");
    if (value[plain] == '\0')
        return {{value, plain}, true};
    return {{value, plain + std::strlen(value + plain)}, false};
}

std::string_view Checked(std::string_view text)
{
    if (!HNx::IsValidUtf8(text))
        throw XmlError(L"The text is not in the encoding that it declares.");
    return text;
}

/// The parser has checked the ASCII characters of a name.
Scanned CheckedName(const char* text, bool isAscii)
{
    const Scanned name = ScanName(text, isAscii);
    if (!name.isPlain && !KQxXmlElement::IsValidName(HNx::MakeWideString(Checked(name.text))))
        throw XmlError(L"\"" + HNx::MakeWideString(name.text) + L"\" is not a valid XML name.");
    return name;
}

/// @param reference what stands between "&" and ";".
wchar_t ReferencedCharacter(std::string_view reference)
{
    if (reference.starts_with('#'))
    {
        const bool hexadecimal = reference.starts_with("#x");
        const std::string_view digits = reference.substr(hexadecimal ? 2 : 1);
        const auto code = HNx::ScanUInt32(digits, hexadecimal ? 16 : 10);
        if (code.length == digits.size() && XmlSyntax::IsCharacter(code.value))
            return static_cast<wchar_t>(code.value);
    }
    for (const auto& [name, character] : XmlSyntax::kEntities)
    {
        if (std::ranges::equal(name, reference))
            return character;
    }
    throw XmlError(L"A reference names no character.");
}

/// The value of an attribute or a text node as the parser left it, or else a copy in which the references are replaced.
/// @param keep takes the copy, and gives a view of it that lasts as long as the value must.
std::string_view ExpandedValue(const char* parsed, bool isAscii, auto keep)
{
    const Scanned value = ScanValue(parsed, isAscii);
    if (value.isPlain)
        return value.text;

    std::string_view text = isAscii ? value.text : Checked(value.text);
    std::string expanded;
    for (size_t special; (special = std::strcspn(text.data(), "&<")) < text.size();)
    {
        const size_t end = text.find(';', special);
        if (text[special] == '<' || end == text.npos)
            throw XmlError(L"A \"&\" or \"<\" is not escaped.");
        const wchar_t character = ReferencedCharacter(text.substr(special + 1, end - special - 1));
        expanded.append(text.substr(0, special));
        if (character < 0x80)
            expanded += static_cast<char>(character);
        else
            expanded += HNx::MakeNarrowString({&character, 1});
        text.remove_prefix(end + 1);
    }
    expanded.append(text);
    return keep(std::move(expanded));
}

bool IsText(pugi::xml_node_type type)
{
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

/// A child node and its type, asked of the parser once.
struct Child
{
    pugi::xml_node node;
    pugi::xml_node_type type;
};

/// The children of a node, gathered and counted in one walk, so that the parser is asked about each only once. They are
/// kept on a stack that all depths share, and leave it with the object.
class Content
{
public:
    /// @param isLayoutDropped whether the parser dropped the layout inside `parent`, an element.
    /// @throws LayoutUnclear when it may have dropped text with it.
    Content(std::vector<Child>& stack, pugi::xml_node parent, bool isLayoutDropped)
        : m_stack(stack), m_first(stack.size())
    {
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        {
            const pugi::xml_node_type type = node.type();
            if (type == pugi::node_doctype)
                throw XmlError(L"A document type declaration is not allowed.");
            if (isLayoutDropped && (type == pugi::node_pi || type == pugi::node_cdata))
                throw LayoutUnclear();
            // Only kDropLayout keeps them, and only outside the root, where they change nothing.
            if (type == pugi::node_pi || type == pugi::node_declaration)
                continue;
            elements += type == pugi::node_element;
            holdsMarkup |= !IsText(type);
            stack.push_back({node, type});
        }
        m_end = stack.size();
    }
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    ~Content() { m_stack.resize(m_first); }

    size_t size() const { return m_end - m_first; }
    /// A copy, since deeper content may move the stack.
    Child operator[](size_t index) const { return m_stack[m_first + index]; }

    /// Adds the child's characters, unless it is no text or only lays out the markup beside it.
    void AppendText(std::wstring& text, const Child& child, bool isAscii) const
    {
        const bool isLiteral = child.type == pugi::node_cdata;
        if (!IsText(child.type) ||
            (!isLiteral && holdsMarkup && XmlSyntax::IsLayout(std::string_view(child.node.value()))))
            return;
        std::string expanded;
        const auto keep = [&](std::string&& value) { return std::string_view(expanded = std::move(value)); };
        std::wstring piece = HNx::MakeWideString(isLiteral ? Checked(child.node.value())
                                                           : ExpandedValue(child.node.value(), isAscii, keep));
        text = text.empty() ? std::move(piece) : std::move(text) + piece;
    }

    size_t elements = 0;
    bool holdsMarkup = false;

private:
    std::vector<Child>& m_stack;
    size_t m_first;
    size_t m_end;
};

pugi::xml_node RootOf(const pugi::xml_document& document, bool isAscii)
{
    std::vector<Child> children;
    const Content content(children, document, false);
    std::wstring text;
    for (size_t i = 0; i < content.size(); ++i)
        content.AppendText(text, content[i], isAscii);
    if (content.elements != 1 || !text.empty())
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

/// What the elements of one document share. The parser's nodes are dropped once the elements are made, unless the
/// parser had to convert the text from another encoding, since the names and values then point into its copy.
struct KQxXmlElement::Document
{
    /// Keeps one element's attributes together, where they stay put.
    const EncodedAttribute* Keep(std::span<const EncodedAttribute> element)
    {
        if (element.empty())
            return nullptr;
        // The blocks grow as a vector would, but nothing is moved when one is full.
        if (attributes.empty() || attributes.back().capacity() - attributes.back().size() < element.size())
        {
            constexpr size_t kFirstBlock = 16;
            const size_t capacity = attributes.empty() ? kFirstBlock : 2 * attributes.back().capacity();
            attributes.emplace_back().reserve(std::max(capacity, element.size()));
        }
        std::vector<EncodedAttribute>& block = attributes.back();
        const size_t first = block.size();
        block.insert(block.end(), element.begin(), element.end());
        return block.data() + first;
    }

    std::wstring url;
    std::string bytes; ///< What the document was parsed from in place.
    std::unique_ptr<pugi::xml_document> converted;
    std::deque<std::string> expandedValues;                ///< Attribute values whose references are replaced.
    std::vector<std::vector<EncodedAttribute>> attributes; ///< Those of all elements, in blocks.
};

class KQxXmlElement::Reader
{
public:
    /// @param read gives the document's bytes. It is called again for a second parse, since a parse alters them.
    static KQxXmlElement Read(auto read, pugi::xml_encoding encoding, const std::wstring& url)
    {
        try
        {
            Reader reader(read(), url, true);
            if (reader.Parse(kDropLayout, encoding))
                return reader.ReadRoot();
        }
        catch (const LayoutUnclear&)
        {}

        Reader reader(read(), url, false);
        ThrowUnless(reader.Parse(kKeepEverything, encoding));
        return reader.ReadRoot();
    }

private:
    Reader(std::string bytes, const std::wstring& url, bool isLayoutDropped) : m_isLayoutDropped(isLayoutDropped)
    {
        m_document->bytes = std::move(bytes);
        m_document->url = url;
    }

    pugi::xml_parse_result Parse(unsigned options, pugi::xml_encoding encoding)
    {
        std::string& bytes = m_document->bytes;
        // The parser makes the last byte its terminator, and then looks only for a "<" in it: a character of text after
        // the root would be lost. A document in UTF-8 ends in markup or white space.
        const auto last = static_cast<unsigned char>(bytes.empty() ? '>' : bytes.back());
        const bool isAscii = HNx::IsAscii(bytes);
        const pugi::xml_parse_result result =
            m_nodes->load_buffer_inplace(bytes.data(), bytes.size(), options, encoding);
        // The parser converts a copy of text in another encoding. UTF-8 it parses in place, and only ends names and
        // values, and that with ASCII.
        m_isConverted = result.encoding != pugi::encoding_utf8;
        m_isAscii = isAscii && !m_isConverted;
        if (result && result.encoding == pugi::encoding_utf8 && last != '>' && !XmlSyntax::IsWhiteSpace(last))
            throw XmlError(L"The document does not consist of exactly one element.");
        return result;
    }

    KQxXmlElement ReadRoot()
    {
        KQxXmlElement root(std::wstring_view{});
        ReadElement(RootOf(*m_nodes, m_isAscii), root, 1);
        if (m_isConverted)
        {
            m_document->converted = std::move(m_nodes);
            m_document->bytes = {};
        }
        return root;
    }

    /// Fills an element that has no name yet, in its place, since an element is large to move.
    void ReadElement(pugi::xml_node node, KQxXmlElement& element, int depth)
    {
        if (depth > kMaxDepth)
            throw exception(L"The elements are nested too deeply.");
        element.m_document = m_document;
        const Scanned name = CheckedName(node.name(), m_isAscii);
        if (name.isPlain)
            element.m_encodedName = name.text;
        else
            element.m_name = HNx::MakeWideString(name.text);
        ReadAttributes(node, element);

        const Content content(m_children, node, m_isLayoutDropped);
        element.m_children.reserve(content.elements);
        for (size_t i = 0; i < content.size(); ++i)
        {
            // Having room for all children, the vector does not move the one being filled.
            if (const Child child = content[i]; child.type == pugi::node_element)
                ReadElement(child.node, element.m_children.emplace_back(std::wstring_view{}), depth + 1);
            else
                content.AppendText(element.m_text, child, m_isAscii);
        }
    }

    void ReadAttributes(pugi::xml_node node, KQxXmlElement& element)
    {
        const auto keep = [this](std::string&& value) {
            return std::string_view(m_document->expandedValues.emplace_back(std::move(value)));
        };
        m_attributes.clear();
        bool areNamesAscii = true;
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        {
            const Scanned name = CheckedName(attribute.name(), m_isAscii);
            areNamesAscii &= name.isPlain;
            m_attributes.emplace_back(name.text, ExpandedValue(attribute.value(), m_isAscii, keep));
        }
        element.m_encodedAttributes = m_document->Keep(m_attributes);
        element.m_encodedAttributeCount = m_attributes.size();
        if (!areNamesAscii)
            element.DecodedAttributes();
        if (RepeatsName(m_attributes))
            throw exception(L"The element \"" + element.name() + L"\" repeats an attribute.");
    }

    /// Few names are compared pairwise; more are sorted first, in a copy.
    bool RepeatsName(std::span<const EncodedAttribute> attributes)
    {
        constexpr size_t kFewNames = 16;
        if (attributes.size() <= kFewNames)
        {
            for (auto next = attributes.begin(); next != attributes.end(); ++next)
            {
                if (std::ranges::find(next + 1, attributes.end(), next->first, &EncodedAttribute::first) !=
                    attributes.end())
                    return true;
            }
            return false;
        }

        // Most names differ in length already.
        const auto lengthAndName = [](const EncodedAttribute& pair) {
            return std::pair(pair.first.size(), pair.first);
        };
        m_names.assign(attributes.begin(), attributes.end());
        std::ranges::sort(m_names, {}, lengthAndName);
        return std::ranges::adjacent_find(m_names, {}, lengthAndName) != m_names.end();
    }

    const std::shared_ptr<Document> m_document = std::make_shared<Document>();
    std::unique_ptr<pugi::xml_document> m_nodes = std::make_unique<pugi::xml_document>();
    const bool m_isLayoutDropped;
    bool m_isConverted = false;                 ///< Whether the nodes point into the parser's own copy of the text.
    bool m_isAscii = false;                     ///< Whether the text that the nodes point into is all ASCII.
    std::vector<EncodedAttribute> m_names;      ///< Sorted to find a repeated name; kept to spare allocations.
    std::vector<Child> m_children;              ///< The stack of the children being read, kept likewise.
    std::vector<EncodedAttribute> m_attributes; ///< Those of the element being read, kept likewise.
};

std::span<const KQxXmlElement::EncodedAttribute> KQxXmlElement::EncodedAttributes() const
{
    // An element that was moved from keeps the count, but not its document.
    if (m_encodedAttributeCount == 0 || !m_document)
        return {};
    return {m_encodedAttributes, m_encodedAttributeCount};
}

const std::wstring& KQxXmlElement::url() const
{
    return m_document ? m_document->url : HNxUtil::EmptyString();
}

void KQxXmlElement::load(const std::wstring& path)
{
    const auto read = [&path] {
        std::optional<std::string> content = HNx::ReadTextFile(path);
        if (!content)
            throw exception(L"The file cannot be read.");
        return std::move(*content);
    };
    *this = Reader::Read(read, pugi::encoding_auto, path);
}

void KQxXmlElement::xml(std::wstring_view markup)
{
    *this = Reader::Read([markup] { return HNx::MakeNarrowString(markup); }, pugi::encoding_utf8, {});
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
