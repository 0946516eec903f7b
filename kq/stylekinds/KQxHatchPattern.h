#pragma once

#include "kq/stylekinds/KQxAuxDataHolder.h"
#include "platform/database/DMeAllocator.h"
#include "platform/geometry/KrGePoint2d.h"

#include <cstdint>
#include <string>

class DMeCloneCommander;
class DMeMetaType;
class DMeStream;
class HNxResult;

/// An endless family of parallel, equally spaced lines, in the units of the definition that it comes from.
class KQ_API KQxHatchPatternLine : public KQxAuxDataHolder
{
public:
    KQxHatchPatternLine() = default;
    explicit KQxHatchPatternLine(const DMeStream*) {}
    KQxHatchPatternLine(const KrGePoint2d& origin, double angle, double spacing);
    KQxHatchPatternLine(const KrGePoint2d& origin, double angle, double spacing, double dashOffset,
                        const DMeVector<double>& dashes);

    /// A point on one of the lines.
    const KrGePoint2d& Origin() const { return m_origin; }

    /// In degrees.
    const double& Angle() const { return m_angle; }

    /// Measured across the lines. It may be negative.
    const double& Spacing() const { return m_spacing; }

    /// How far the dashes move along the lines from one line to the next.
    const double& DashOffset() const { return m_dashOffset; }

    /// A positive length is a dash, a negative one a gap and 0 a dot. Empty for continuous lines.
    const DMeVector<double>& DashPattern() const { return m_dashes; }

    /// Within 1e-6.
    bool operator==(const KQxHatchPatternLine& other) const;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);

    /// @throws HNxException always: use the copy constructor.
    HNxResult Clone(KQxHatchPatternLine* destination, DMeCloneCommander* commander) const;

private:
    friend class KQxHatchPatternManager;

    /// Both about the coordinate origin.
    void TurnAndScale(double degrees, double scale);

    KrGePoint2d m_origin;
    double m_angle = 0.0;
    double m_spacing = 0.0;
    double m_dashOffset = 0.0;
    DMeVector<double> m_dashes;
};

/// The named line families that fill an area. A pattern gets its id from the KQxHatchPatternManager.
class KQ_API KQxHatchPattern : public KQxAuxDataHolder
{
public:
    using Lines = DMeVector<KQxHatchPatternLine>;

    static constexpr uint32_t kSolidId = 0;
    static constexpr uint32_t kNoId = 0xFFFF;

    /// The name and the description of the solid fill.
    static const std::wstring SOLID_PATTERN;
    static const std::wstring SOLID_PATTERN_DESC;

    KQxHatchPattern() = default;
    KQxHatchPattern(const std::wstring& name, const std::wstring& description, const Lines& lines);
    explicit KQxHatchPattern(const DMeStream*) : m_id(0) {}

    const uint32_t& Id() const { return m_id; }
    const std::wstring& Name() const { return m_name; }
    void Name(const std::wstring& name) { m_name = name; }
    const std::wstring& Description() const { return m_description; }
    void Description(const std::wstring& description) { m_description = description; }
    const Lines& PatternLines() const { return m_lines; }
    void PatternLines(const Lines& lines) { m_lines = lines; }

    /// Whether the line families are equal, in order.
    bool IsSamePattern(const KQxHatchPattern& other) const;

    /// The same lines, and the same name and description in any case. The id does not count.
    bool operator==(const KQxHatchPattern& other) const;

    /// By id alone.
    bool operator<(const KQxHatchPattern& other) const { return m_id < other.m_id; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);

    /// @throws HNxException always: use the copy constructor.
    HNxResult Clone(KQxHatchPattern* destination, DMeCloneCommander* commander) const;

private:
    friend class KQxHatchPatternManager;

    uint32_t m_id = kNoId;
    std::wstring m_name;
    std::wstring m_description;
    Lines m_lines;
};

KQ_API const DMeMetaType& _InitMeta(const KQxHatchPatternLine*);
KQ_API const DMeMetaType& _InitMeta(const KQxHatchPattern*);
