#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// An XML element as a plain value: a name, attributes and child elements in their order, a text and comments. A copy
/// is deep. Any name and text may be held; what XML cannot express is refused only when it is written.
///
/// An element that was read decodes its name and attributes on demand. It therefore keeps its whole document in memory,
/// and must not be shared between threads even for reading.
class KQ_API KQxXmlElement
{
public:
    class exception;
    class const_attribute;
    class attribute;

    /// Name and value.
    using attribute_pair = std::pair<std::wstring, std::wstring>;
    using const_attribute_iterator = std::vector<attribute_pair>::const_iterator;
    using iterator = std::vector<KQxXmlElement>::iterator;
    using const_iterator = std::vector<KQxXmlElement>::const_iterator;

    /// Elements nested deeper than this are neither read nor written.
    static constexpr int kMaxDepth = 256;

    /// An empty element. Having been given no name, it is called "Element".
    KQxXmlElement() = default;
    explicit KQxXmlElement(std::wstring_view name) : m_name(name) {}

    const std::wstring& name() const;
    bool nameIsEqual(std::wstring_view name) const;

    /// The path of the file that the element was read from; empty for any other element.
    const std::wstring& url() const;

    /// The element's own text, untrimmed. White space that only lays out its children is no part of it.
    const std::wstring& text() const { return m_text; }
    void text(std::wstring_view text) { m_text = text; }

    /// Adds a comment, to be written in front of the children. Comments are not children, and are not read back.
    void comment(std::wstring_view text) { m_comments.emplace_back(text); }

    /// The attribute of that name, which need not exist.
    attribute operator[](std::wstring_view name);
    const_attribute operator[](std::wstring_view name) const;
    bool attribute_exists(std::wstring_view name) const;
    const_attribute_iterator attribute_begin() const { return DecodedAttributes().begin(); }
    const_attribute_iterator attribute_end() const { return DecodedAttributes().end(); }

    /// Appends a child. Iterators and references to the other children become invalid.
    void push_back(KQxXmlElement child) { m_children.push_back(std::move(child)); }
    size_t size() const { return m_children.size(); }
    bool empty() const { return m_children.empty(); }
    iterator begin() { return m_children.begin(); }
    iterator end() { return m_children.end(); }
    const_iterator begin() const { return m_children.begin(); }
    const_iterator end() const { return m_children.end(); }

    /// The first child of that name, or `end()`.
    const_iterator find(std::wstring_view name) const;

    /// Becomes the root element of the file.
    /// @throws exception when the file cannot be read, is not well formed, has a document type declaration or is nested
    /// too deeply. The element is then unchanged.
    void load(const std::wstring& path);

    /// Writes a UTF-8 file with this element as its root. The old file is replaced only by a complete new one.
    /// @throws exception when the file cannot be written, or for what `xml()` refuses.
    void save(const std::wstring& path) const;

    /// The element as markup, without a declaration or indentation.
    /// @throws exception for a name that is no XML name, a null character or half a surrogate pair, or nesting that
    /// could not be read back.
    std::wstring xml() const;

    /// Becomes the root element of the markup. Fails as `load` does.
    void xml(std::wstring_view markup);

    /// Evaluates an XPath 1.0 expression with this element as the context node and as the root of its document.
    /// @return the first node selected; for an attribute or a text, the element that holds it.
    /// @throws exception for an expression that is malformed or gives no node set, or for what `xml()` refuses.
    std::optional<KQxXmlElement> SelectSingleNode(std::wstring_view xpath) const;

    /// Whether the text may name an element or an attribute.
    static bool IsValidName(std::wstring_view name);

private:
    class Reader;
    class Writer;
    struct Document;

    /// An ASCII name and a UTF-8 value, both inside the document.
    using EncodedAttribute = std::pair<std::string_view, std::string_view>;

    std::string_view EncodedName() const;
    /// The attributes not yet decoded, which the document holds for all its elements.
    std::span<const EncodedAttribute> EncodedAttributes() const;
    std::vector<attribute_pair>& DecodedAttributes() const;

    // The members that reading an element touches come first, to share as few cache lines as they can.
    std::shared_ptr<const Document> m_document;
    mutable std::string_view m_encodedName; ///< An ASCII name inside the document, standing in for m_name.
    /// The element's attributes in the document, and how many of them stand in for m_attributes until it is decoded.
    const EncodedAttribute* m_encodedAttributes = nullptr;
    mutable size_t m_encodedAttributeCount = 0;
    mutable std::vector<attribute_pair> m_attributes;
    std::vector<KQxXmlElement> m_children;
    std::wstring m_text;
    mutable std::wstring m_name = L"Element";
    std::vector<std::wstring> m_comments;
};

class KQ_API KQxXmlElement::exception : public std::exception
{
public:
    explicit exception(std::wstring text);

    /// What went wrong, in words for the user.
    const std::wstring& text() const { return m_text; }
    const char* what() const noexcept override { return m_narrowText.c_str(); }

private:
    std::wstring m_text;
    std::string m_narrowText;
};

/// Reads one attribute of an element. The element and the key must outlive it. Nothing here throws: a missing attribute
/// reads as an empty text, and a text that does not begin with a number as 0. Integers saturate; the decimal mark is
/// always the point.
class KQ_API KQxXmlElement::const_attribute
{
public:
    const_attribute(const KQxXmlElement& element, std::wstring_view key) : m_element(element), m_key(key) {}

    bool exists() const { return m_element.attribute_exists(m_key); }
    std::wstring key() const { return std::wstring(m_key); }

    /// The text itself, valid until the element changes. Unlike the others, it has all the element's attributes
    /// decoded.
    const std::wstring& str() const;
    std::wstring as_str() const;
    int32_t as_int() const;
    int32_t as_long() const { return as_int(); }
    uint32_t as_uint() const;
    double as_double() const;

    /// True for "true" and for any number but 0.
    bool as_bool() const;

    /// Calls the function with a view of the text, UTF-8 or wide as the element holds it, and returns what it returns.
    /// Spares the copy that `as_str` makes.
    auto Read(auto function) const
    {
        if (const std::optional<std::string_view> encoded = EncodedText())
            return function(*encoded);
        return function(std::wstring_view(str()));
    }

private:
    friend class attribute;

    /// The text while the element holds its attributes encoded, empty when there is no such attribute; else nothing.
    std::optional<std::string_view> EncodedText() const;

    const KQxXmlElement& m_element;
    std::wstring_view m_key;
};

/// Also writes the attribute: assignment overwrites it in its place, or appends it. A truth value is written as 1 or 0,
/// a double with the fewest digits that read back exactly.
class KQ_API KQxXmlElement::attribute : public const_attribute
{
public:
    attribute(KQxXmlElement& element, std::wstring_view key) : const_attribute(element, key), m_target(element) {}

    attribute& operator=(std::wstring_view text);
    attribute& operator=(int32_t value);
    attribute& operator=(uint32_t value);
    attribute& operator=(double value);

private:
    KQxXmlElement& m_target;
};
