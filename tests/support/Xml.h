/*
 * Parses XML from a string or a file and returns the root element by value.
 */
#pragma once

#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"

/// The root element of the markup.
inline KQxXmlElement Xml(std::wstring_view markup)
{
    KQxXmlElement root;
    root.xml(markup);
    return root;
}

// Widens the markup first, so narrow and wide literals go through the same parse.
inline KQxXmlElement Xml(std::string_view markup)
{
    return Xml(HNx::MakeWideString(markup));
}

inline KQxXmlElement LoadXml(const std::wstring& path)
{
    KQxXmlElement root;
    root.load(path);
    return root;
}
