#pragma once

#include "platform/Export.h"
#include "platform/graphics/PLxColor.h"

#include <string>
#include <string_view>

class HNxTranslatingString;
class KQxXmlElement;

/// The forms that values take in an XML attribute.
class KQ_API XmlUtil
{
public:
    /// Reads the four components. A text that does not begin with four numbers gives the all-zero colour and reports
    /// 0xE02F0007 to the open message scope.
    static PLxColor GetColor(const KQxXmlElement& element, std::wstring_view attributeName);

    /// Red, green, blue and alpha, to ten significant digits, separated by blanks.
    static std::wstring ToString(const PLxColor& color);

    /// Reports nothing: the fields that cannot be read stay empty, false or 0. A backslash in the text reads as a
    /// blank, and the text suffix "NullString" as an empty one.
    static HNxTranslatingString ReadTranslatingStringAttribute(const KQxXmlElement& element,
                                                               std::wstring_view attributeName);

    /// The text, the rename flag, the numeric suffix, the text suffix and the translator's name, separated by blanks.
    static std::wstring WriteTranslatingStringAttribute(const HNxTranslatingString& string);
};
