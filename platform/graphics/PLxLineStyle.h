#pragma once

#include <cstdint>
#include <utility>
#include <vector>

/// How a line is drawn: its width, and its pattern both as dash lengths and as a stipple mask. Solid by default.
class PLxLineStyle
{
public:
    /// Which of the two patterns draws the line.
    enum class LineDefinition
    {
        kStipple = 1,
        kDashes = 2
    };

    LineDefinition GetLineDefinition() const { return m_definition; }
    void SetLineDefinition(LineDefinition definition) { m_definition = definition; }

    float GetLineWidth() const { return m_lineWidth; }
    void SetLineWidth(float width) { m_lineWidth = width; }

    bool IsSolid() const { return m_solid; }
    void SetSolid(bool solid) { m_solid = solid; }

    /// Positive when the pattern grows with the line's width, negative when it does not.
    float GetPatternUnit() const { return m_patternUnit; }
    void SetPatternUnit(float unit) { m_patternUnit = unit; }

    float GetPatternStart() const { return m_patternStart; }
    void SetPatternStart(float start) { m_patternStart = start; }

    /// Lengths along the line: a positive one is drawn, a negative one is a gap, 0 is a dot.
    const std::vector<double>& GetDashPattern() const { return m_dashes; }
    void SetDashPattern(std::vector<double> dashes) { m_dashes = std::move(dashes); }

    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }

    /// How many pixels each bit of the stipple mask covers.
    uint16_t GetRepeatFactor() const { return m_repeatFactor; }
    uint16_t GetPatternMask() const { return m_patternMask; }
    void SetCustomPattern(uint16_t repeatFactor, uint16_t mask)
    {
        m_repeatFactor = repeatFactor;
        m_patternMask = mask;
    }

    bool operator==(const PLxLineStyle&) const = default;

private:
    LineDefinition m_definition = LineDefinition::kStipple;
    float m_lineWidth = 1.0f;
    bool m_solid = true;
    float m_patternUnit = 1.0f;
    float m_patternStart = 0.0f;
    std::vector<double> m_dashes;
    float m_scale = 1.0f;
    uint16_t m_repeatFactor = 1;
    uint16_t m_patternMask = 0xFFFF;
};
