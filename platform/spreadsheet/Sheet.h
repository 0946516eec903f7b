#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class CellType : uint8_t
{
    kEmpty = 0,
    kNumber = 1,
    kText = 2,
    kBoolean = 3,
    /// Formatted, but without a value.
    kBlank = 4,
    kError = 5
};

/// A formula's cell holds the value that was stored with it.
struct Cell
{
    static Cell Number(double value) { return {CellType::kNumber, false, value, {}}; }
    static Cell Text(std::wstring_view value) { return {CellType::kText, false, 0.0, value}; }
    static Cell Boolean(bool value) { return {CellType::kBoolean, value, 0.0, {}}; }
    static Cell Blank() { return {CellType::kBlank, false, 0.0, {}}; }
    static Cell Error() { return {CellType::kError, false, 0.0, {}}; }

    CellType type = CellType::kEmpty;
    bool boolean = false;
    double number = 0.0;

    /// Lives as long as the sheet.
    std::wstring_view text;
};

/// One sheet of a `Book`. Rows and columns count from 0. Its cells are read from the file when they are first needed;
/// a damaged sheet has none.
class KQ_API Sheet
{
public:
    struct PlacedCell
    {
        int32_t row = 0;
        int32_t column = 0;
        Cell cell;
    };

    /// Gives the cells in any order. Of two in one place the first counts.
    using CellSource = std::function<std::vector<PlacedCell>()>;

    Sheet(std::wstring name, CellSource source);

    const std::wstring& Name() const { return m_name; }

    /// The used range, all 0 for a sheet without cells. An end lies one past the last used row or column.
    int32_t FirstRow();
    int32_t EndRow();
    int32_t EndColumn();

    Cell CellAt(int32_t row, int32_t column);

private:
    void ReadCells();

    std::wstring m_name;

    /// Empty once it has been asked.
    CellSource m_source;

    /// By row, then column.
    std::vector<PlacedCell> m_cells;
    int32_t m_endColumn = 0;

    /// The index after that of the cell last found, which is usually the one wanted next.
    size_t m_next = 0;
};
