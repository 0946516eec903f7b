/*
 * Turns an element and all below it into markup: one unbroken run for `xml()`, and indented UTF-8
 * with a declaration for `save`. A Writer lives for one call, in which WriteElement and
 * WriteContent call each other down the tree and append to one shared string. What XML cannot
 * express ends the call with an exception, so partial markup never gets out. Escapes and
 * indentation are chosen so that reading gives the same texts back.
 */
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"
#include "platform/xml/XmlSyntax.h"

#include <algorithm>

namespace
{

/// The characters that go out as references. A reader would turn a plain carriage return into a line feed, and in an
/// attribute it would turn every kind of white space into a blank.
constexpr std::wstring_view kEscapedInText = L"<>&\r";
constexpr std::wstring_view kEscapedInAttribute = L"<>&\"\t\n\r";
constexpr std::wstring_view kWhiteSpace = L" \t\n\r";

constexpr size_t kIndentWidth = 2;

} // namespace

/// Writes the markup itself, since pugixml lets carriage returns in texts and broken names through.
class KQxXmlElement::Writer
{
public:
    static std::wstring Markup(const KQxXmlElement& root, bool indent)
    {
        Writer writer;
        writer.WriteElement(root, 1, indent);
        return std::move(writer.m_markup);
    }

private:
    void WriteElement(const KQxXmlElement& element, int depth, bool indent)
    {
        // The root counts as 1, as in the reader, so 256 levels pass and the 257th throws.
        if (depth > kMaxDepth)
            throw exception(L"The elements are nested too deeply.");
        m_markup += L'<';
        WriteName(element.name());
        for (const auto& [name, value] : element.DecodedAttributes())
        {
            m_markup += L' ';
            WriteName(name);
            m_markup += L"=\"";
            WriteText(value, kEscapedInAttribute);
            m_markup += L'"';
        }

        const bool holdsMarkup = !element.m_children.empty() || !element.m_comments.empty();
        if (!holdsMarkup && element.m_text.empty())
        {
            m_markup += L"/>";
            return;
        }
        m_markup += L'>';
        // The reader drops a white space text beside a child or a comment as layout. It tests the
        // text before expanding references, so two blanks survive when both are written as
        // references.
        WriteText(element.m_text, holdsMarkup && XmlSyntax::IsLayout(element.m_text) ? kWhiteSpace : kEscapedInText);
        // Indentation behind a text would be read back as part of it: "a" would return with a line
        // feed and blanks added. An element with a text of its own therefore turns indentation off
        // for its whole subtree.
        if (holdsMarkup)
            WriteContent(element, depth, indent && element.m_text.empty());
        m_markup.append(L"</").append(element.name()) += L'>';
    }

    void WriteContent(const KQxXmlElement& element, int depth, bool indent)
    {
        const auto startLine = [&](int level) {
            if (indent)
                m_markup.append(L"\n").append(kIndentWidth * level, L' ');
        };
        for (const std::wstring& comment : element.m_comments)
        {
            startLine(depth);
            WriteComment(comment);
        }
        // SelectSingleNode parses this markup and finds its result by counting element siblings,
        // so the children must go out one for one and in order.
        for (const KQxXmlElement& child : element)
        {
            startLine(depth);
            WriteElement(child, depth + 1, indent);
        }
        startLine(depth - 1);
    }

    void WriteName(const std::wstring& name)
    {
        if (!IsValidName(name))
            throw exception(L"\"" + name + L"\" is not a valid XML name.");
        m_markup += name;
    }

    void WriteText(std::wstring_view text, std::wstring_view escaped)
    {
        for (const wchar_t c : text)
        {
            if (!XmlSyntax::IsCharacter(c))
                throw exception(L"A text holds a character that XML cannot express.");
            if (escaped.find(c) != std::wstring_view::npos || XmlSyntax::IsRestricted(c))
                WriteReference(c);
            else
                m_markup += c;
        }
    }

    void WriteReference(wchar_t c)
    {
        m_markup += L'&';
        const auto* entity = std::ranges::find(XmlSyntax::kEntities, c, &XmlSyntax::Entity::character);
        if (entity != std::end(XmlSyntax::kEntities))
            m_markup += entity->name;
        else
            m_markup.append(L"#").append(HNxConvertor::AsString16(static_cast<uint32_t>(c)));
        m_markup += L';';
    }

    /// A comment has no escapes, so what may not stand in one is spaced out or blanked.
    void WriteComment(std::wstring_view text)
    {
        m_markup += L"<!--";
        for (size_t i = 0; i < text.size(); ++i)
        {
            m_markup += XmlSyntax::IsRestricted(text[i]) ? L' ' : text[i];
            // Two hyphens may not meet in a comment, nor one touch its closing mark: "a--b"
            // becomes "a- -b", and "a-" gets a blank at its end.
            if (text[i] == L'-' && (i + 1 == text.size() || text[i + 1] == L'-'))
                m_markup += L' ';
        }
        m_markup += L"-->";
    }

    std::wstring m_markup;
};

std::wstring KQxXmlElement::xml() const
{
    return Writer::Markup(*this, false);
}

void KQxXmlElement::save(const std::wstring& path) const
{
    // The markup is complete before the file is touched, so a refused element leaves the old file
    // as it was.
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + HNx::MakeNarrowString(Writer::Markup(*this, true)) + '\n';
    if (const FileStatus status = HNx::SaveFile(path, content); !status)
        throw exception(HNx::MakeWideString(status.Message()));
}
