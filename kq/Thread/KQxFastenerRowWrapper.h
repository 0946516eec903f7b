/*
 * Gives the caller a small object that it can delete without touching the row behind it. Every
 * call is passed on to that row, so making a wrapper copies no texts.
 */
#pragma once

#include "kq/Thread/FastenerTable.h"
#include "kq/Thread/RowIterator.h"

/// What the host holds, and deletes, in place of a row, which stays with its table.
class KQxFastenerRowWrapper final : public IFxFastenerRowInfo
{
public:
    explicit KQxFastenerRowWrapper(const IFxFastenerRowInfo& row) : m_row(row) {}

    std::wstring GetFastenerType() const override { return m_row.GetFastenerType(); }
    std::wstring GetColumn1() const override { return m_row.GetColumn1(); }
    std::wstring GetColumn2() const override { return m_row.GetColumn2(); }
    std::wstring GetColumn3() const override { return m_row.GetColumn3(); }
    std::wstring GetColumn4() const override { return m_row.GetColumn4(); }
    std::wstring GetColumn5() const override { return m_row.GetColumn5(); }
    std::wstring GetColumn6() const override { return m_row.GetColumn6(); }
    std::wstring GetColumn7() const override { return m_row.GetColumn7(); }
    std::wstring GetColumn8() const override { return m_row.GetColumn8(); }
    bool IsMetric() const override { return m_row.IsMetric(); }

    bool GetRowTexts(std::wstring& type, ColumnTexts& columns) const override
    {
        return m_row.GetRowTexts(type, columns);
    }

private:
    // This is a reference and keeps nothing alive: a wrapper must not be used once the table that
    // owns the row is gone, as after `Reset` of the fastener database.
    const IFxFastenerRowInfo& m_row;
};

using KQxIFxFastenerRowInfoIterator = RowIterator<IFxFastenerRowInfo, KQxIFxFastenerRowInfo, KQxFastenerRowWrapper>;
