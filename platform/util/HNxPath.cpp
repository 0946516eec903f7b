#include "platform/util/HNxPath.h"

#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"

namespace
{

constexpr std::wstring_view kMemberPrefix = L"M:";
constexpr std::wstring_view kMemberMark = L"*MemberDocs*";

size_t EndOfMasterPath(std::wstring_view text)
{
    return text.find(L'*', kMemberPrefix.size());
}

bool IsMemberName(std::wstring_view text)
{
    const size_t end = EndOfMasterPath(text);
    return end != text.npos && HNx::StartsWithNoCase(text.substr(end), kMemberMark);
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

HNxPath::HNxPath(std::wstring_view text) : m_kind(IsMemberName(text) ? Kind::kMember : Kind::kFile)
{
    m_text = m_kind == Kind::kMember ? std::wstring(text) : Normalized(text);
}

HNxPath HNxPath::OfMember(std::wstring_view masterPath, std::wstring_view member)
{
    return HNxPath(std::wstring(kMemberPrefix).append(masterPath).append(kMemberMark).append(member));
}

std::wstring HNxPath::FilePath() const
{
    if (m_kind == Kind::kFile)
        return m_text;
    return m_text.substr(kMemberPrefix.size(), EndOfMasterPath(m_text) - kMemberPrefix.size());
}

std::wstring HNxPath::MemberName() const
{
    return m_kind == Kind::kFile ? std::wstring() : m_text.substr(EndOfMasterPath(m_text) + kMemberMark.size());
}

uint32_t HNxPath::Flags() const
{
    if (m_text.empty())
        return kUnnamed;
    return m_kind == Kind::kMember ? uint32_t{kInsideAnotherFile} : 0;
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
