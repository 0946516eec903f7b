#include "kq/Finish/KQxFinishData.h"

#include "kq/DesignDataFolder.h"
#include "kq/ErrorNotice.h"
#include "platform/os/Files.h"

namespace
{

constexpr uint32_t kFileNotFound = 0xE02F0020;
constexpr uint32_t kFileUnreadable = 0xE02F0021;
constexpr uint32_t kUnexpectedElement = 0xE02F0022;
constexpr uint32_t kMissingAttribute = 0xE02F0023;

/// A kind of element, and the attribute that tells those of the kind apart.
struct ElementKind
{
    std::wstring_view name;
    std::wstring_view key;
};

constexpr ElementKind kType{L"Type", L"Id"};
constexpr ElementKind kProcess{L"Process", L"Name"};

void Post(uint32_t code, int32_t line, std::wstring_view argument)
{
    PostErrorNotice({"Finish\\KQxFinishData", code, line, argument});
}

/// Null, and posted, when the element is of another kind or lacks the key.
const std::wstring* KeyOf(const KQxXmlElement& element, const ElementKind& kind)
{
    if (!element.nameIsEqual(kind.name))
        Post(kUnexpectedElement, __LINE__, kind.name);
    else if (!element.attribute_exists(kind.key))
        Post(kMissingAttribute, __LINE__, kind.key);
    else
        return &element[kind.key].str();
    return nullptr;
}

void AddProperties(const KQxXmlElement& process, KQxFinishData::Properties& properties)
{
    for (const KQxXmlElement& property : process)
    {
        if ((property.nameIsEqual(L"Thickness") || property.nameIsEqual(L"Depth")) && !property.text().empty())
            properties.try_emplace(property.name(), property.text());
    }
}

} // namespace

KQxFinishData::KQxFinishData() : m_isLoaded(LoadFromXML()) {}

bool KQxFinishData::LoadFromXML()
{
    const std::wstring path = KQxFinishDataUtil::GetFullPathExists(L"Finish.xml", false);
    if (path.empty())
        return false;
    try
    {
        m_root.load(path);
        return true;
    }
    catch (const KQxXmlElement::exception&)
    {
        Post(kFileUnreadable, __LINE__, path);
        return false;
    }
}

KQxXmlElement KQxFinishData::GetTypeNode(HNxLiteralStr<wchar_t> typeId) const
{
    if (!m_root.nameIsEqual(L"FinishFeatureDefinitions"))
        return {};
    for (const KQxXmlElement& type : m_root)
    {
        if (const std::wstring* id = KeyOf(type, kType); id && *id == typeId.View())
            return type;
    }
    return {};
}

std::vector<std::wstring> KQxFinishData::GetProcessesByType(HNxLiteralStr<wchar_t> typeId) const
{
    std::vector<std::wstring> names;
    for (const KQxXmlElement& element : GetTypeNode(typeId))
    {
        if (const std::wstring* name = KeyOf(element, kProcess))
            names.push_back(*name);
    }
    return names;
}

KQxFinishData::Properties KQxFinishData::GetPropertiesByProcess(HNxLiteralStr<wchar_t> typeId,
                                                                const std::wstring& process) const
{
    Properties properties;
    for (const KQxXmlElement& element : GetTypeNode(typeId))
    {
        if (const std::wstring* name = KeyOf(element, kProcess); name && *name == process)
            AddProperties(element, properties);
    }
    return properties;
}

std::wstring KQxFinishDataUtil::GetXMLDir()
{
    return GetLocalizedDesignDataFolder(L"XML");
}

std::wstring KQxFinishDataUtil::GetFullPathExists(const std::wstring& fileName, bool report)
{
    std::wstring path = GetXMLDir() + fileName;
    if (HNxSharedUtil::VerifyFileExists(path))
        return path;
    if (report)
        Post(kFileNotFound, __LINE__, path);
    return {};
}
