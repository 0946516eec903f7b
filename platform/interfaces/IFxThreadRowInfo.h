#pragma once

#include "platform/Export.h"
#include "platform/interfaces/IFxTearOffInterface.h"

#include <array>
#include <cstdint>
#include <string>

/// One external or internal thread of a thread table. Texts are as the workbook has them, in the table's units; a
/// number among them may carry the user's decimal mark.
class KQ_API IFxThreadRowInfo : public IFxTearOffInterface
{
public:
    enum class EUnitSystem : int32_t
    {
        kInch = 0,
        kMetric = 1
    };

    enum class EThreadCategory : int32_t
    {
        kParallel = 0,
        kTaper = 1
    };

    /// Columns 7 to 13 of an external thread; columns 20 down to 15, then 21, of an internal one.
    using ParallelTexts = std::array<std::wstring, 7>;

    /// Columns 3, 4 and 6 to 20.
    using TaperTexts = std::array<std::wstring, 17>;

    virtual std::wstring GetThreadFamily() const = 0;

    /// The family's alias.
    virtual std::wstring GetCustomThreadFamily() const = 0;

    virtual std::wstring GetThreadDesignation() const = 0;

    /// The designation itself when it has no custom one.
    virtual std::wstring GetCustomThreadDesignation() const = 0;

    virtual std::wstring GetSizeDesignation() const = 0;

    /// Empty for a taper thread.
    virtual std::wstring GetThreadClass() const = 0;

    /// Fills the one that the table gives and clears the other.
    virtual void GetTPIorPitch(std::wstring& tpi, std::wstring& pitch) const = 0;

    /// What old releases took for the pitch. For a parallel thread that is its designation.
    virtual std::wstring GetSoCalledPitch_PreR9() const = 0;

    virtual bool IsInternalThread() const = 0;
    virtual EUnitSystem GetUnitSystem() const = 0;
    virtual EThreadCategory GetThreadCategory() const = 0;

    /// For a taper thread, half the table's pitch.
    virtual double GetAxialPitchInCm() const = 0;

    /// Negative when the table's minor diameter exceeds its major one.
    virtual double GetRadialDepthInCm() const = 0;

    /// Both clear the texts and answer false for a thread of the other category.
    virtual bool GetParallelThreadInfo(ParallelTexts& texts) const = 0;
    virtual bool GetTaperThreadInfo(TaperTexts& texts) const = 0;

    /// Both are empty for an external parallel thread.
    virtual bool GetThreadDepth(std::wstring& depth) const = 0;
    virtual bool GetThreadRunout(std::wstring& runout) const = 0;
};
