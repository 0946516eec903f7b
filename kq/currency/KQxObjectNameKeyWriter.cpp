#include "kq/currency/KQxObjectNameKey.h"
#include "kq/currency/NameKeySyntax.h"
#include "platform/util/Format.h"
#include "platform/util/Ranges.h"

#include <bit>

namespace
{

namespace Syntax = NameKeySyntax;

template <typename T>
std::wstring Text(const T& field)
{
    if constexpr (std::is_floating_point_v<T>)
        return HNx::FormatString16(L"{:.6f}", field);
    else if constexpr (std::is_integral_v<T>)
        return std::to_wstring(field);
    else if constexpr (requires { field.z; })
        return HNx::FormatString16(L"[{:.6f} {:.6f} {:.6f}]", field.x, field.y, field.z);
    else
        return HNx::FormatString16(L"[{:.6f} {:.6f}]", field.x, field.y);
}

std::wstring Text(const std::wstring& text)
{
    return text;
}

std::wstring Text(const HNxGUID& guid)
{
    const auto words = std::bit_cast<Syntax::GuidWords>(guid.ToBytes());
    return HNx::FormatString16(L"[{} {} {} {}]", words[0], words[1], words[2], words[3]);
}

/// Appends the value word, the fields separated by blanks, and the closing parenthesis.
template <typename First, typename... Rest>
void AppendFields(std::wstring& line, std::wstring_view word, const First& first, const Rest&... rest)
{
    line.append(word).append(Text(first));
    (line.append(L" ").append(Text(rest)), ...);
    line += L')';
}

} // namespace

HNxResult KQxObjectNameKey::GetFormattedString(std::wstring& text, bool omitPrefix) const
{
    std::wstring line;
    AppendLine(line, omitPrefix);
    text.insert(0, line);
    return {};
}

void KQxObjectNameKey::AppendLine(std::wstring& line, bool omitPrefix) const
{
    if (m_parent || !omitPrefix)
        line.append(Syntax::kPrefix).append(Text(m_revision)) += Syntax::kSegmentSeparator;

    std::vector<const KQxObjectNameKey*> parents;
    for (const KQxObjectNameKey* parent = m_parent; parent; parent = parent->m_parent)
        parents.push_back(parent);
    for (const KQxObjectNameKey* parent : HNx::Reversed(parents))
    {
        parent->AppendSegment(line);
        line += Syntax::kSegmentSeparator;
    }
    AppendSegment(line);
}

void KQxObjectNameKey::AppendSegment(std::wstring& line) const
{
    if (!m_key.empty())
        line.append(m_key).append(L".").append(Text(m_keyRevision));
    line += L':';
    AppendValue(line);

    for (const auto& sibling : HNx::Reversed(m_siblings))
    {
        line += Syntax::kSiblingSeparator;
        sibling->AppendLine(line, true);
    }
}

void KQxObjectNameKey::AppendValue(std::wstring& line) const
{
    switch (m_type)
    {
    case kString:
        return AppendFields(line, Syntax::kString, m_string);
    case kInteger:
        return AppendFields(line, Syntax::kInteger, m_integer);
    case kGuid:
        return AppendFields(line, Syntax::kGuid, m_guid);
    case kPoint2:
        return AppendFields(line, Syntax::kPoint2, m_plane.point);
    case kLine2:
        return AppendFields(line, Syntax::kLine2, m_plane.point, GetLine2().direction());
    case kCircle2:
        return AppendFields(line, Syntax::kCircle2, m_plane.point, m_radius);
    case kEllipse2:
        return AppendFields(line, Syntax::kEllipse2, m_plane.point, m_radius, m_minorRadius, m_plane.second);
    case kCurve2A:
    case kCurve2B:
    case kCurve2C:
    case kCurve2D:
        return AppendFields(line, Syntax::kCurve2, int32_t{m_type}, m_plane.point, m_plane.second, m_plane.curveVector);
    case kPoint3:
        return AppendFields(line, Syntax::kPoint3, m_space.point);
    case kLine3:
        return AppendFields(line, Syntax::kLine3, m_space.point, GetLine3().direction());
    case kCircle3:
        return AppendFields(line, Syntax::kCircle3, m_space.point, m_radius);
    case kEllipse3:
        return AppendFields(line, Syntax::kEllipse3, m_space.point, m_radius, m_minorRadius, m_space.second);
    case kCurve3A:
    case kCurve3B:
    case kCurve3C:
    case kCurve3D:
        return AppendFields(line, Syntax::kCurve3, int32_t{m_type}, m_space.point, m_space.second, m_space.curveVector);
    case kOnk:
        if (m_onk)
        {
            line += Syntax::kOnk;
            m_onk->AppendLine(line, false);
            line += L')';
        }
        return;
    case kNoValue:
        return;
    }
}
