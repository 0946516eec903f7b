#pragma once

#include <string_view>

/// Whether the text is a name by the character classes of XML 1.0, none of which reaches above U+FFFF. Unlike XML, it
/// passes the empty text and a leading '.', and refuses every ':'.
bool IsXmlName(std::wstring_view text);
