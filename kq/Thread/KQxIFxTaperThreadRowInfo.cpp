/*
 * Answers for a taper thread row from its numbered texts, which are parsed anew on each call. The
 * axial pitch and the radial depth come out in cm, while the thread depth stays a text in the
 * sheet's own unit.
 */
#include "kq/Thread/KQxIFxTaperThreadRowInfo.h"

#include "kq/Thread/KqCommonDatabaseUtils.h"
#include "platform/util/Numbers.h"

using KqCommonDatabaseUtils::ParseDecimalText;

namespace
{

constexpr size_t kTpiText = 2;
constexpr size_t kHandTightLengthText = 4;
constexpr size_t kWrenchLengthText = 8;
constexpr size_t kThreadHeightText = 14;

} // namespace

std::wstring KQxIFxTaperThreadRowInfo::GetThreadDesignation() const
{
    return GetSizeDesignation();
}

void KQxIFxTaperThreadRowInfo::GetTPIorPitch(std::wstring& tpi, std::wstring& pitch) const
{
    tpi.clear();
    pitch.clear();
    if (HasTpi())
        tpi = Text(kTpiText);
    else
        pitch = m_soCalledPitch;
}

std::wstring KQxIFxTaperThreadRowInfo::GetSoCalledPitch_PreR9() const
{
    return m_soCalledPitch;
}

double KQxIFxTaperThreadRowInfo::GetAxialPitchInCm() const
{
    // The axial pitch is half of the so-called pitch: a text of "2" gives 1 before conversion. The
    // two must not be swapped for each other.
    return ToCm(ParseDecimalText(m_soCalledPitch) * 0.5);
}

double KQxIFxTaperThreadRowInfo::GetRadialDepthInCm() const
{
    return ToCm(ParseDecimalText(Text(kThreadHeightText)) * 0.5);
}

bool KQxIFxTaperThreadRowInfo::GetTaperThreadInfo(TaperTexts& texts) const
{
    texts = m_texts;
    return true;
}

bool KQxIFxTaperThreadRowInfo::GetThreadDepth(std::wstring& depth) const
{
    depth = m_threadDepth;
    if (depth.empty())
    {
        // Only an empty depth is worked out: texts of "0.5" and "0.25" give "0.750000". A depth
        // from the sheet is passed on as written.
        const double sum = ParseDecimalText(Text(kWrenchLengthText)) + ParseDecimalText(Text(kHandTightLengthText));
        depth = HNx::FormatFixed(sum);
    }
    return true;
}

bool KQxIFxTaperThreadRowInfo::GetThreadRunout(std::wstring& runout) const
{
    runout = m_runout;
    return true;
}
