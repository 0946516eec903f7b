/*
 * Answers for one half of a parallel thread row from the texts it holds, parsing them into numbers
 * only when a length is asked for. A single text holds either threads per inch or a pitch, and
 * `HasTpi` says which. `GetAxialPitchInCm` builds on the split that `GetTPIorPitch` makes.
 */
#include "kq/Thread/KQxIFxParallelThreadRowInfo.h"

#include "kq/Lengths.h"
#include "kq/Thread/KqCommonDatabaseUtils.h"

using KqCommonDatabaseUtils::ParseDecimalText;

namespace
{

constexpr double kPitchForBadTpiInCm = 0.1;

// The numbers of the texts that hold a major and a minor diameter.
constexpr std::pair<size_t, size_t> kGreatestDiameters{1, 5};
constexpr std::pair<size_t, size_t> kLeastDiameters{2, 6};

/// The whole text when it lacks the separator.
std::wstring_view TextAfter(std::wstring_view text, wchar_t separator)
{
    // The first separator counts: "M8x1.25" cut at 'x' leaves "1.25".
    const size_t position = text.find(separator);
    return position == std::wstring_view::npos ? text : text.substr(position + 1);
}

} // namespace

std::wstring KQxIFxParallelThreadRowInfo::GetThreadDesignation() const
{
    return m_threadDesignation;
}

std::wstring KQxIFxParallelThreadRowInfo::GetThreadClass() const
{
    return m_threadClass;
}

void KQxIFxParallelThreadRowInfo::GetTPIorPitch(std::wstring& tpi, std::wstring& pitch) const
{
    // Both are cleared so that the one not chosen comes back empty, by which `GetAxialPitchInCm`
    // tells the cases apart.
    tpi.clear();
    pitch.clear();
    (HasTpi() ? tpi : pitch) = m_tpiOrPitch;
}

std::wstring KQxIFxParallelThreadRowInfo::GetSoCalledPitch_PreR9() const
{
    return GetThreadDesignation();
}

double KQxIFxParallelThreadRowInfo::GetAxialPitchInCm() const
{
    std::wstring tpi;
    std::wstring pitch;
    GetTPIorPitch(tpi, pitch);
    if (tpi.empty())
        return ToCm(ParseDecimalText(pitch));

    const double threadsPerInch = ParseDecimalText(tpi);
    // 20 threads per inch give 2.54 / 20 = 0.127 cm. This needs no `ToCm`, as the count is per
    // inch already. A count of zero or less cannot be divided by and gives the fixed pitch.
    return threadsPerInch > 0.0 ? kCmPerInch / threadsPerInch : kPitchForBadTpiInCm;
}

double KQxIFxParallelThreadRowInfo::GetRadialDepthInCm() const
{
    // Where one of the least diameters is missing, the greatest stand in.
    for (const auto& [majorText, minorText] : {kLeastDiameters, kGreatestDiameters})
    {
        const double major = ValueOfText(majorText);
        const double minor = ValueOfText(minorText);
        // Zero counts as missing, and a pair is used only when both of its values are there.
        // Diameters of 8 and 6.5 give a depth of 0.75 before conversion.
        if (major != 0.0 && minor != 0.0)
            return ToCm((major - minor) * 0.5);
    }
    return 0.0;
}

bool KQxIFxParallelThreadRowInfo::GetParallelThreadInfo(ParallelTexts& texts) const
{
    texts = m_texts;
    return true;
}

bool KQxIFxParallelThreadRowInfo::GetThreadDepth(std::wstring& depth) const
{
    depth = m_threadDepth;
    return true;
}

bool KQxIFxParallelThreadRowInfo::GetThreadRunout(std::wstring& runout) const
{
    runout = m_runout;
    return true;
}

void KQxIFxParallelThreadRowInfo::InferPitchInfo(std::wstring& tpi, std::wstring& pitch) const
{
    tpi.clear();
    pitch.clear();
    if (GetUnitSystem() == EUnitSystem::kMetric)
    {
        pitch = TextAfter(m_threadDesignation, L'x');
        return;
    }
    const std::wstring_view rest = TextAfter(m_threadDesignation, L'-');
    // "1/4-20 UNC" has become "20 UNC" and is cut at the blank to "20". If no other character
    // follows the number, the whole rest is kept.
    tpi = rest.substr(0, rest.find_first_not_of(L"0123456789.,"));
}

double KQxIFxParallelThreadRowInfo::ValueOfText(size_t number) const
{
    return ParseDecimalText(m_texts[number - 1]);
}
