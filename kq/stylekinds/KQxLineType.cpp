/*
 * Describes line types as lists of lengths, where positive numbers are dashes and negative ones
 * gaps, and turns them into PLxLineStyle settings. Ids fall into separate ranges that tell native,
 * document-independent, custom and unsupported types apart. Native patterns come from a fixed
 * table of factors, while custom ones carry their own lengths. A line style receives either the
 * scaled dash list or a 16-bit stipple mask, which is taken from the table or worked out from a
 * dash list set beforehand.
 */
#include "kq/stylekinds/KQxLineType.h"

#include "platform/graphics/PLxLineStyle.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

using namespace KQxLineStyleEnum;

namespace
{

// Together with the enum these split the ids: 10000 to 28099 are document-independent, 28100 to
// 28114 native, 28200 the English continuous line, 29000 to 31999 custom. Ids in the gaps belong
// to no group.
constexpr uint32_t kFirstDocIndependentId = 10000;
constexpr uint32_t kFirstCustomId = 29000;

constexpr double kTolerance = 0.0001;
constexpr float kPatternStart = -10000.0f;
constexpr int kMaskBits = 16;

struct NativePattern
{
    ENativeStylePattern id;
    uint16_t mask;                  ///< Fixed; not what the factors would give.
    // The longest row uses all ten places and so has no closing 0; a longer pattern needs a bigger
    // array.
    std::array<double, 10> factors; ///< Of the unit, up to the first 0.
};

constexpr NativePattern kNativePatterns[] = {
    {kDashed, 65504, {12, -3}},
    {kDashedSpace, 65280, {12, -12}},
    {kLongDashedDotted, 65508, {24, -3, 0.5, -3}},
    {kLongDashedDoubleDotted, 65514, {24, -3, 0.5, -3, 0.5, -3}},
    {kLongDashedTripleDotted, 65450, {24, -3, 0.5, -3, 0.5, -3, 0.5, -3}},
    {kDotted, 49152, {0.5, -3}},
    {kLongDashedShortDashed, 65502, {24, -3, 6, -3}},
    {kLongDashedDoubleShortDashed, 65462, {24, -3, 6, -3, 6, -3}},
    {kDashedDoubleDotted, 65316, {12, -3, 0.5, -3, 0.5, -3}},
    {kDashedDotted, 65416, {12, -3, 0.5, -3}},
    {kDoubleDashedDotted, 64484, {12, -3, 12, -3, 0.5, -3}},
    {kDoubleDashedDoubleDotted, 64490, {12, -3, 12, -3, 0.5, -3, 0.5, -3}},
    {kDashedTripleDotted, 63780, {12, -3, 0.5, -3, 0.5, -3, 0.5, -3}},
    {kDoubleDashedTripleDotted, 63402, {12, -3, 12, -3, 0.5, -3, 0.5, -3, 0.5, -3}},
};

/// Null for a continuous line too.
const NativePattern* FindNativePattern(uint32_t id)
{
    return HNx::FindRow(kNativePatterns, id, &NativePattern::id);
}

/// A dash or a gap of a stipple mask.
struct Run
{
    bool isDrawn;
    int bits;
};

/// Shares out the mask's bits by length, at least one to each run. Rounding may give out too few or too many.
std::vector<Run> ShareBits(std::span<const double> dashes)
{
    double total = 0.0;
    for (const double dash : dashes)
        total += std::abs(dash);
    // A zero, infinite or NaN total cannot be divided up, and converting the quotient to int would
    // be undefined. Each run then gets one bit.
    const bool hasLength = total != 0.0 && std::isfinite(total);

    std::vector<Run> runs;
    // Runs beyond the sixteenth are dropped, as each needs at least one bit. FitToMask relies on
    // this limit when it shrinks.
    for (const double dash : dashes.first(std::min<size_t>(dashes.size(), kMaskBits)))
    {
        // For 12, -3, 0.5, -3 the total is 18.5, which gives 10, 3, 0 and 3 bits; the dot is then
        // raised to 1, making 17 in all.
        const int bits = hasLength ? static_cast<int>(std::abs(dash) / total * kMaskBits + 0.5) : 1;
        runs.push_back({dash >= 0.0, std::max(bits, 1)});
    }
    return runs;
}

/// Grows or shrinks the runs in turn until they fill the mask. Runs of one bit are dots, and stay so even if the mask
/// then cannot be filled.
void FitToMask(std::vector<Run>& runs)
{
    // Negative when the runs hold too many bits, as with the 17 above.
    int missing = kMaskBits;
    for (const Run& run : runs)
        missing -= run.bits;

    const auto canChange = [](const Run& run) { return run.bits > 1; };
    // This ends because each pass moves at least one run. Shrinking can always succeed, since at
    // most sixteen runs of one bit remain.
    while (missing != 0 && std::ranges::any_of(runs, canChange))
    {
        for (Run& run : runs)
        {
            // One bit at a time spreads the change over the runs. For 10, 3, 1, 3 the first run
            // gives up one bit, leaving 9, 3, 1, 3.
            const int step = canChange(run) ? std::clamp(missing, -1, 1) : 0;
            run.bits += step;
            missing -= step;
        }
    }
}

uint16_t MaskOf(const std::vector<Run>& runs)
{
    uint32_t mask = 0;
    int position = 0;
    for (const Run& run : runs)
    {
        // The first run takes the lowest bits, and gaps only move the position on. Runs of 9, 3,
        // 1, 3 set bits 0 to 8 and bit 12, which is 4607. Bits that no run covers stay 0 and act
        // as a gap.
        if (run.isDrawn)
            mask |= ((1u << run.bits) - 1) << position;
        position += run.bits;
    }
    return static_cast<uint16_t>(mask);
}

} // namespace

const std::string KQxLineType::c_LineTypeCollection = "LineType";

KQxLineType::KQxLineType(ENativeStylePattern id, const std::wstring& name) : m_id(id), m_name(name)
{
    FillNativePattern(m_pattern, id, kPatternUnit);
}

KQxLineType::KQxLineType(const std::wstring& name, const std::wstring& description, const Pattern& pattern,
                         bool canModify)
    : m_name(name), m_description(description), m_pattern(pattern), m_canModify(canModify)
{
    // Every line type made here starts with the same id, so equal custom ids prove nothing; see
    // HasSameFixedId.
    SetId(kFirstCustomId);
}

bool KQxLineType::IsByLayerLineType(uint32_t id)
{
    return id == kByLayer;
}

bool KQxLineType::IsNativeLineType(uint32_t id)
{
    return id >= kContinuous && id <= kDoubleDashedTripleDotted;
}

bool KQxLineType::IsNativeEnglishLineType(uint32_t id)
{
    return id == kEnglishContinuous;
}

bool KQxLineType::IsDocIndependentLineType(uint32_t id)
{
    return id >= kFirstDocIndependentId && id < kContinuous;
}

bool KQxLineType::IsCustomLineType(uint32_t id)
{
    return id >= kFirstCustomId && id < kUnsupported;
}

bool KQxLineType::IsUnsupportedLineType(uint32_t id)
{
    return id == kUnsupported;
}

bool KQxLineType::HasSameFixedId(const KQxLineType& other) const
{
    // Only these ids stand for one fixed line type. Custom and document-independent types must be
    // compared by content.
    return m_id == other.m_id && (IsNativeLineType() || IsByLayerLineType() || IsUnsupportedLineType());
}

bool KQxLineType::operator==(const KQxLineType& other) const
{
    // Ignores the description, the case of the name and whether the type can be modified.
    // IsExactMatch takes all of them into account and allows no tolerance in the lengths.
    return HasSameFixedId(other) || (HNx::EqualsNoCase(m_name, other.m_name) && IsSamePattern(other.m_pattern));
}

bool KQxLineType::IsExactMatch(const KQxLineType& other) const
{
    if (HasSameFixedId(other) || (IsNativeEnglishLineType() && other.IsNativeEnglishLineType()))
        return true;
    return m_name == other.m_name && m_description == other.m_description && m_canModify == other.m_canModify &&
           m_pattern == other.m_pattern;
}

bool KQxLineType::IsSamePattern(const Pattern& a, const Pattern& b)
{
    return std::ranges::equal(a, b, [](double x, double y) { return std::abs(x - y) <= kTolerance; });
}

// Tells whether b is a multiplied by one factor, and returns that factor: 12, -3 against 24, -6
// gives 2. The scale is set even when the answer is false, so it means something only with true.
bool KQxLineType::IsScaledPattern(const Pattern& a, const Pattern& b, float& scale)
{
    scale = 1.0f;
    if (a.size() != b.size())
        return false;

    // A dot has no length to take the scale from.
    if (const auto first = std::ranges::find_if(a, [](double length) { return length != 0.0; }); first != a.end())
        scale = static_cast<float>(b[first - a.begin()] / *first);
    // Snaps a factor such as 1.00005 to exactly 1, so that rounding noise is not reported as
    // scaling.
    if (std::abs(scale - 1.0) < kTolerance)
        scale = 1.0f;
    return std::ranges::equal(a, b, [scale](double x, double y) { return !(std::abs(scale * x - y) > kTolerance); });
}

// Appends to the pattern without clearing it, so pass an empty one. Continuous ids answer true and
// add nothing; false means the id is not native. With a unit of 0.5, kDashed adds 6 and -1.5.
bool KQxLineType::FillNativePattern(Pattern& pattern, ENativeStylePattern id, float unit)
{
    const NativePattern* native = FindNativePattern(id);
    if (!native)
        return id == kContinuous || id == kEnglishContinuous;
    for (const double factor : native->factors)
    {
        if (factor != 0.0)
            pattern.push_back(factor * unit);
    }
    return true;
}

void KQxLineType::GetScaledPattern(Pattern& scaled, float scale) const
{
    scaled = m_pattern;
    ScalePatternBy(scaled, scale);
}

void KQxLineType::ScalePatternBy(Pattern& pattern, float scale)
{
    for (double& length : pattern)
        length *= scale;
}

void KQxLineType::CreatePLxLineStyle(PLxLineStyle& style, float width, uint32_t id, float scale, bool scaleByLineWeight,
                                     float unit, const KQxLineType* lineType)
{
    style.SetLineDefinition(PLxLineStyle::LineDefinition::kDashes);
    style.SetLineWidth(width);
    // The sign carries the choice: positive if the pattern scales with the line weight, negative
    // if not.
    style.SetPatternUnit(scaleByLineWeight ? unit : -unit);
    style.SetSolid(id == kContinuous || scale == 0.0f || unit == 0.0f);

    Pattern dashes;
    if (!style.IsSolid())
    {
        style.SetPatternStart(kPatternStart);
        // The native table has priority, and the line type is consulted only for ids it does not
        // know. An unknown id without a line type leaves the dash list empty.
        if (!FillNativePattern(dashes, static_cast<ENativeStylePattern>(id), scale * unit) && lineType)
            lineType->GetScaledPattern(dashes, scale * unit);
    }
    // Also done for a solid line, where the empty list replaces dashes left from earlier use of
    // the style.
    style.SetDashPattern({dashes.begin(), dashes.end()});
    style.SetScale(scale);
}

void KQxLineType::CreatePLxLineStyleMask(PLxLineStyle& style, uint32_t id)
{
    // Reads the repeat factor already in the style, so the caller must set it first; 0 makes the
    // line solid.
    style.SetSolid(id == kByLayer || id == kContinuous || style.GetRepeatFactor() == 0);
    // For an id without a table row the style keeps the custom pattern it had.
    if (const NativePattern* native = FindNativePattern(id); native && !style.IsSolid())
        style.SetCustomPattern(style.GetRepeatFactor(), native->mask);
}

void KQxLineType::CreateCrvxPLxLineStyleMask(PLxLineStyle& style)
{
    // Works on the dash pattern already stored in the style, so that has to be set beforehand.
    // Without one the style stays untouched.
    if (style.GetDashPattern().empty())
        return;
    std::vector<Run> runs = ShareBits(style.GetDashPattern());
    FitToMask(runs);
    style.SetCustomPattern(style.GetRepeatFactor(), MaskOf(runs));
}
