#include "kq/stylekinds/KQxHatchPattern.h"

#include "platform/util/HNxString.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr KrGeTol kTolerance(1e-6, 1e-12);

// Deliberately a few digits short of pi / 180: the full value would move existing hatches.
constexpr double kRadiansPerDegree = 0.01745329251994;

bool IsClose(double a, double b)
{
    return !(std::abs(a - b) > kTolerance.equalPoint());
}

} // namespace

KQxHatchPatternLine::KQxHatchPatternLine(const KrGePoint2d& origin, double angle, double spacing)
    : m_origin(origin), m_angle(angle), m_spacing(spacing)
{}

KQxHatchPatternLine::KQxHatchPatternLine(const KrGePoint2d& origin, double angle, double spacing, double dashOffset,
                                         const DMeVector<double>& dashes)
    : m_origin(origin), m_angle(angle), m_spacing(spacing), m_dashOffset(dashOffset), m_dashes(dashes)
{}

bool KQxHatchPatternLine::operator==(const KQxHatchPatternLine& other) const
{
    return m_origin.isEqualTo(other.m_origin, kTolerance) && IsClose(m_angle, other.m_angle) &&
           IsClose(m_spacing, other.m_spacing) && IsClose(m_dashOffset, other.m_dashOffset) &&
           std::ranges::equal(m_dashes, other.m_dashes, IsClose);
}

void KQxHatchPatternLine::TurnAndScale(double degrees, double scale)
{
    const double cosine = std::cos(degrees * kRadiansPerDegree);
    const double sine = std::sin(degrees * kRadiansPerDegree);
    const auto [x, y] = m_origin;
    m_origin = {(x * cosine - y * sine) * scale, (y * cosine + x * sine) * scale};
    m_angle += degrees;
    m_spacing *= scale;
    m_dashOffset *= scale;
    for (double& dash : m_dashes)
        dash *= scale;
}

const std::wstring KQxHatchPattern::SOLID_PATTERN = L"SOLID";
const std::wstring KQxHatchPattern::SOLID_PATTERN_DESC = L"Solid/Fill pattern";

KQxHatchPattern::KQxHatchPattern(const std::wstring& name, const std::wstring& description, const Lines& lines)
    : m_name(name), m_description(description), m_lines(lines)
{}

bool KQxHatchPattern::IsSamePattern(const KQxHatchPattern& other) const
{
    return m_lines == other.m_lines;
}

bool KQxHatchPattern::operator==(const KQxHatchPattern& other) const
{
    return HNx::EqualsNoCase(m_name, other.m_name) && HNx::EqualsNoCase(m_description, other.m_description) &&
           IsSamePattern(other);
}
