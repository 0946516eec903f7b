#include "platform/spreadsheet/XmlPart.h"

#include "platform/spreadsheet/ZipArchive.h"

namespace
{

pugi::xml_node FirstNamedFrom(pugi::xml_node node, std::string_view localName)
{
    while (node && !HasLocalName(node.name(), localName))
        node = node.next_sibling();
    return node;
}

} // namespace

XmlPart::XmlPart(ZipArchive& archive, std::string_view name) : m_text(archive.Unpack(name).value_or(Bytes()))
{
    // A run of rich text may be a single blank.
    constexpr unsigned int kOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;
    if (!m_document.load_buffer_inplace(m_text.data(), m_text.size(), kOptions))
        m_document.reset();
}

bool HasLocalName(const char* name, std::string_view localName)
{
    // By hand: names are a letter or two, and there are several to each cell.
    size_t matched = 0;
    bool differs = false;
    for (; *name; ++name)
    {
        if (*name == ':')
        {
            matched = 0;
            differs = false;
        }
        else if (matched == localName.size() || *name != localName[matched++])
            differs = true;
    }
    return !differs && matched == localName.size();
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view localName)
{
    return FirstNamedFrom(parent.first_child(), localName);
}

pugi::xml_node NextSibling(pugi::xml_node node, std::string_view localName)
{
    return FirstNamedFrom(node.next_sibling(), localName);
}
