#pragma once

#include "platform/Export.h"
#include "platform/interfaces/IFxThreadRowInfo.h"

struct ThreadTable;

/// What parallel and taper rows share. A row without a table answers as if its table had empty names, no custom
/// designations and clear flags.
class KQ_API KQxIFxThreadRowInfo : public IFxThreadRowInfo
{
public:
    std::wstring GetThreadFamily() const override;
    std::wstring GetCustomThreadFamily() const override;
    std::wstring GetCustomThreadDesignation() const override;
    std::wstring GetSizeDesignation() const override;
    std::wstring GetThreadClass() const override;
    bool IsInternalThread() const override;
    EUnitSystem GetUnitSystem() const override;
    EThreadCategory GetThreadCategory() const override;
    bool GetParallelThreadInfo(ParallelTexts& texts) const override;
    bool GetTaperThreadInfo(TaperTexts& texts) const override;
    bool GetThreadDepth(std::wstring& depth) const override;
    bool GetThreadRunout(std::wstring& runout) const override;

protected:
    bool HasTpi() const;

    /// Converts a length in the table's units.
    double ToCm(double length) const;

private:
    friend class ThreadTableBuilder;

    void SetIsInternal(bool internal);

    const ThreadTable* m_table = nullptr;
    bool m_isInternal = false;
    std::wstring m_sizeDesignation;
};
