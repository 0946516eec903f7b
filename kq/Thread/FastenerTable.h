#pragma once

#include "platform/interfaces/IFxFastenerRowInfo.h"

#include <memory>
#include <vector>

struct FastenerTable;

/// A row without a table answers as one of a nameless metric table.
class KQxIFxFastenerRowInfo final : public IFxFastenerRowInfo
{
public:
    KQxIFxFastenerRowInfo() = default;
    explicit KQxIFxFastenerRowInfo(const FastenerTable& table) : m_table(&table) {}

    std::wstring GetFastenerType() const override;
    std::wstring GetColumn1() const override { return m_columns[0]; }
    std::wstring GetColumn2() const override { return m_columns[1]; }
    std::wstring GetColumn3() const override { return m_columns[2]; }
    std::wstring GetColumn4() const override { return m_columns[3]; }
    std::wstring GetColumn5() const override { return m_columns[4]; }
    std::wstring GetColumn6() const override { return m_columns[5]; }
    std::wstring GetColumn7() const override { return m_columns[6]; }
    std::wstring GetColumn8() const override { return m_columns[7]; }
    bool IsMetric() const override;
    bool GetRowTexts(std::wstring& type, ColumnTexts& columns) const override;

    /// Takes a cell of the sheet. A blank one in columns 1 to 3 keeps the text that the column has.
    void OnCell(size_t column, const std::wstring& text);

private:
    const FastenerTable* m_table = nullptr;
    ColumnTexts m_columns;
};

/// One fastener type as read from its sheet. Its rows point back at it, so it stays where it was made.
struct FastenerTable
{
    using Rows = std::vector<std::unique_ptr<KQxIFxFastenerRowInfo>>;

    FastenerTable() = default;
    FastenerTable(const FastenerTable&) = delete;
    FastenerTable& operator=(const FastenerTable&) = delete;

    std::wstring typeName;
    bool isInch = false;
    Rows rows;
};
