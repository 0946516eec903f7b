#pragma once

#include "platform/Export.h"
#include "platform/interfaces/IFxTearOffInterface.h"

#include <array>
#include <string>

/// One row of a clearance table. Columns 1 and 2 are its keys; what each column means is up to the host.
class KQ_API IFxFastenerRowInfo : public IFxTearOffInterface
{
public:
    using ColumnTexts = std::array<std::wstring, 8>;

    virtual std::wstring GetFastenerType() const = 0;
    virtual std::wstring GetColumn1() const = 0;
    virtual std::wstring GetColumn2() const = 0;
    virtual std::wstring GetColumn3() const = 0;
    virtual std::wstring GetColumn4() const = 0;
    virtual std::wstring GetColumn5() const = 0;
    virtual std::wstring GetColumn6() const = 0;
    virtual std::wstring GetColumn7() const = 0;
    virtual std::wstring GetColumn8() const = 0;
    virtual bool IsMetric() const = 0;
    virtual bool GetRowTexts(std::wstring& type, ColumnTexts& columns) const = 0;
};
