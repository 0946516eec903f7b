#pragma once

// Private to this folder.

#include "platform/util/Bytes.h"

#include <pugixml.hpp>

#include <string_view>

class ZipArchive;

/// One XML entry of a workbook's zip file, parsed. Writers are free to choose their namespace prefixes, so everything
/// here goes by local names.
class XmlPart
{
public:
    XmlPart(ZipArchive& archive, std::string_view name);

    /// Null when the entry is missing or malformed.
    pugi::xml_node Root() const { return m_document.document_element(); }

private:
    Bytes m_text;
    pugi::xml_document m_document;
};

bool HasLocalName(const char* name, std::string_view localName);

/// The first child element of that local name, or null.
pugi::xml_node Child(pugi::xml_node parent, std::string_view localName);

/// The next sibling element of that local name, or null.
pugi::xml_node NextSibling(pugi::xml_node node, std::string_view localName);
