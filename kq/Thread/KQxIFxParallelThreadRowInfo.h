#pragma once

#include "kq/Thread/KQxIFxThreadRowInfo.h"

/// The external or the internal half of a row of a parallel sheet.
class KQ_API KQxIFxParallelThreadRowInfo : public KQxIFxThreadRowInfo
{
public:
    std::wstring GetThreadDesignation() const override;
    std::wstring GetThreadClass() const override;
    void GetTPIorPitch(std::wstring& tpi, std::wstring& pitch) const override;
    std::wstring GetSoCalledPitch_PreR9() const override;
    double GetAxialPitchInCm() const override;
    double GetRadialDepthInCm() const override;
    bool GetParallelThreadInfo(ParallelTexts& texts) const override;
    bool GetThreadDepth(std::wstring& depth) const override;
    bool GetThreadRunout(std::wstring& runout) const override;

private:
    friend class ThreadTableBuilder;

    /// Takes the pitch out of a designation such as "M8x1.25", or the TPI out of one such as "1/4-20 UNC".
    void InferPitchInfo(std::wstring& tpi, std::wstring& pitch) const;

    /// The value of a parallel text, counting from 1.
    double ValueOfText(size_t number) const;

    std::wstring m_threadDesignation;
    std::wstring m_threadClass;
    std::wstring m_tpiOrPitch;
    ParallelTexts m_texts;
    std::wstring m_threadDepth;
    std::wstring m_runout;
};
