#include "platform/util/HNxPath.h"

#include "platform/os/Files.h"
#include "platform/util/HNxString.h"

namespace
{
bool IsMemberName(std::wstring_view text)
{
    return HNx::MakeLowerString(text).find(L"*memberdocs*") != text.npos;
}

std::wstring Normalized(std::wstring_view text)
{
    std::wstring path;
    for (const wchar_t c : HNx::NormalizeSeparators(text))
    {
        if (c == HNx::kPathSeparator && path.ends_with(L"/."))
            path.pop_back();
        else if (c != HNx::kPathSeparator || !path.ends_with(c))
            path += c;
    }
    return path;
}
} // namespace

HNxPath::HNxPath(std::wstring_view text, uint32_t documentType)
    : m_documentType(documentType), m_kind(IsMemberName(text) ? Kind::kMember : Kind::kFile)
{
    m_text = m_kind == Kind::kMember ? std::wstring(text) : Normalized(text);
}

uint32_t HNxPath::Flags() const
{
    if (m_text.empty())
        return kUnnamed;
    return m_kind == Kind::kMember ? uint32_t{kInsideAnotherFile} : 0;
}

std::wstring HNxPath::Folder() const
{
    return HNx::FolderOf(m_text);
}

std::wstring HNxPath::FileName() const
{
    return HNx::FileNameOf(m_text);
}

std::wstring HNxPath::FileNameNoExt() const
{
    const std::wstring name = FileName();
    return name.substr(0, name.rfind(L'.'));
}

bool HNxPath::FileExists() const
{
    return HNx::DoesFileExist(m_text);
}
