#pragma once

#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"

#include <map>

/// The finish definitions of "Finish.xml": the processes of each finish type, with their thickness and depth. Ids and
/// names are compared exactly. Each question posts the faults that it meets in the file to the host's error notice, and
/// answers from the rest.
class KQ_API KQxFinishData
{
public:
    using Properties = std::map<std::wstring, std::wstring, HNx::OrdinalLess>;

    /// Reads the file. One that is missing is no error; one that cannot be read is posted.
    KQxFinishData();

    /// Whether the file was read.
    bool IsValid() const { return m_isLoaded; }

    /// In the order of the file, repeats included.
    std::vector<std::wstring> GetProcessesByType(HNxLiteralStr<wchar_t> typeId) const;

    /// The texts of "Thickness" and "Depth", as written: of each, the first that is not empty.
    Properties GetPropertiesByProcess(HNxLiteralStr<wchar_t> typeId, const std::wstring& process) const;

private:
    bool LoadFromXML();

    /// An empty element when there is no such type.
    KQxXmlElement GetTypeNode(HNxLiteralStr<wchar_t> typeId) const;

    KQxXmlElement m_root;
    bool m_isLoaded;
};

namespace KQxFinishDataUtil
{

/// The folder of the finish definitions, with a closing separator.
KQ_API std::wstring GetXMLDir();

/// The path of a file in that folder; empty when it does not exist, which is posted if `report` is true.
KQ_API std::wstring GetFullPathExists(const std::wstring& fileName, bool report);

} // namespace KQxFinishDataUtil
