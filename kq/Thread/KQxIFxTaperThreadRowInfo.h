#pragma once

#include "kq/Thread/KQxIFxThreadRowInfo.h"

/// A row of a taper sheet. Its size designation is also its thread designation.
class KQ_API KQxIFxTaperThreadRowInfo : public KQxIFxThreadRowInfo
{
public:
    std::wstring GetThreadDesignation() const override;
    void GetTPIorPitch(std::wstring& tpi, std::wstring& pitch) const override;
    std::wstring GetSoCalledPitch_PreR9() const override;
    double GetAxialPitchInCm() const override;
    double GetRadialDepthInCm() const override;
    bool GetTaperThreadInfo(TaperTexts& texts) const override;

    /// Where the sheet gives no depth, the sum of taper texts 8 and 4 with six decimals.
    bool GetThreadDepth(std::wstring& depth) const override;

    bool GetThreadRunout(std::wstring& runout) const override;

private:
    friend class ThreadTableBuilder;

    /// A taper text, counting from 1.
    const std::wstring& Text(size_t number) const { return m_texts[number - 1]; }

    std::wstring m_soCalledPitch;
    TaperTexts m_texts;
    std::wstring m_threadDepth;
    std::wstring m_runout;
};
