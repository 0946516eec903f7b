#pragma once

#include "kq/Thread/KQxIFxThreadRowInfo.h"
#include "kq/Thread/RowIterator.h"

/// What the host holds, and deletes, in place of a row, which stays with its table.
class KQxThreadRowWrapper final : public IFxThreadRowInfo
{
public:
    explicit KQxThreadRowWrapper(const IFxThreadRowInfo& row) : m_row(row) {}

    std::wstring GetThreadFamily() const override { return m_row.GetThreadFamily(); }
    std::wstring GetCustomThreadFamily() const override { return m_row.GetCustomThreadFamily(); }
    std::wstring GetThreadDesignation() const override { return m_row.GetThreadDesignation(); }
    std::wstring GetCustomThreadDesignation() const override { return m_row.GetCustomThreadDesignation(); }
    std::wstring GetSizeDesignation() const override { return m_row.GetSizeDesignation(); }
    std::wstring GetThreadClass() const override { return m_row.GetThreadClass(); }
    void GetTPIorPitch(std::wstring& tpi, std::wstring& pitch) const override { m_row.GetTPIorPitch(tpi, pitch); }
    std::wstring GetSoCalledPitch_PreR9() const override { return m_row.GetSoCalledPitch_PreR9(); }
    bool IsInternalThread() const override { return m_row.IsInternalThread(); }
    EUnitSystem GetUnitSystem() const override { return m_row.GetUnitSystem(); }
    EThreadCategory GetThreadCategory() const override { return m_row.GetThreadCategory(); }
    double GetAxialPitchInCm() const override { return m_row.GetAxialPitchInCm(); }
    double GetRadialDepthInCm() const override { return m_row.GetRadialDepthInCm(); }
    bool GetParallelThreadInfo(ParallelTexts& texts) const override { return m_row.GetParallelThreadInfo(texts); }
    bool GetTaperThreadInfo(TaperTexts& texts) const override { return m_row.GetTaperThreadInfo(texts); }
    bool GetThreadDepth(std::wstring& depth) const override { return m_row.GetThreadDepth(depth); }
    bool GetThreadRunout(std::wstring& runout) const override { return m_row.GetThreadRunout(runout); }

private:
    const IFxThreadRowInfo& m_row;
};

using KQxIFxThreadRowInfoIterator = RowIterator<IFxThreadRowInfo, KQxIFxThreadRowInfo, KQxThreadRowWrapper>;
