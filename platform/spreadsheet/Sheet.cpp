/*
 * Answers questions about a sheet from one list of cells, sorted by place. The first question
 * fills the list by calling the source, and later ones reuse it, so a position remembered between
 * lookups stays valid.
 */
#include "platform/spreadsheet/Sheet.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr auto kPlaceOf = [](const Sheet::PlacedCell& placed) { return std::pair(placed.row, placed.column); };

} // namespace

Sheet::Sheet(std::wstring name, CellSource source) : m_name(std::move(name)), m_source(std::move(source)) {}

int32_t Sheet::FirstRow()
{
    ReadCells();
    return m_cells.empty() ? 0 : m_cells.front().row;
}

int32_t Sheet::EndRow()
{
    ReadCells();
    return m_cells.empty() ? 0 : m_cells.back().row + 1;
}

int32_t Sheet::EndColumn()
{
    ReadCells();
    return m_endColumn;
}

Cell Sheet::CellAt(int32_t row, int32_t column)
{
    ReadCells();
    const std::pair place(row, column);
    // With cells in columns 0 and 3 of a row, asking for 0, 1, 2, 3 in turn searches only for 1
    // and 2: a miss leaves the index at the next cell.
    const auto isNext = [&] { return m_next < m_cells.size() && kPlaceOf(m_cells[m_next]) == place; };
    if (!isNext())
        m_next = std::ranges::lower_bound(m_cells, place, {}, kPlaceOf) - m_cells.begin();
    return isNext() ? m_cells[m_next++].cell : Cell();
}

void Sheet::ReadCells()
{
    if (!m_source)
        return;

    // Cleared before the call, so a source that gives no cells is not asked again.
    m_cells = std::exchange(m_source, nullptr)();
    if (std::ranges::adjacent_find(m_cells, std::greater_equal(), kPlaceOf) != m_cells.end())
    {
        // Stable, so that of two cells in one place the source's first stays in front and survives
        // the erase.
        std::ranges::stable_sort(m_cells, {}, kPlaceOf);
        const auto sharePlace = [](const PlacedCell& a, const PlacedCell& b) { return kPlaceOf(a) == kPlaceOf(b); };
        m_cells.erase(std::unique(m_cells.begin(), m_cells.end(), sharePlace), m_cells.end());
    }
    for (const PlacedCell& placed : m_cells)
        m_endColumn = std::max(m_endColumn, placed.column + 1);
}
