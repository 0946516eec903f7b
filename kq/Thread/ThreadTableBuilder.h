#pragma once

#include "kq/Thread/KQxIFxParallelThreadRowInfo.h"
#include "kq/Thread/KQxIFxTaperThreadRowInfo.h"
#include "kq/Thread/TableErrors.h"

#include <span>
#include <unordered_set>

/// Fills one thread table from the data rows of its sheet, noting an error for each custom designation that conflicts
/// with another.
class ThreadTableBuilder
{
public:
    /// The table has its names and flags already.
    ThreadTableBuilder(ThreadTable& table, TableErrors& errors);

    int32_t ColumnCount() const;

    /// Takes the next row of the sheet, whose missing last cells are blank.
    void AddRow(std::span<const std::wstring> cells);

    /// Unmaps every designation whose custom designation is itself a mapped designation. Called after the last row.
    void PurgeConflictingCustomDesignations();

private:
    void OnCell(int32_t column, const std::wstring& text);

    /// @param field is the column of an external thread, and the column less 8 of an internal one.
    void SetParallelCell(int32_t field, const std::wstring& text, bool internal);
    void SetTaperCell(int32_t column, const std::wstring& text);

    template <typename Row>
    void Emit(const Row& builder, bool internal);

    /// A blank custom designation leaves the designation as it is.
    void SetCustomDesignation(const std::wstring& designation, const std::wstring& custom);

    /// Whether a row of the table has this thread designation.
    bool IsKnownDesignation(const std::wstring& designation) const;

    void NoteConflict(const HNxError& error, const std::wstring& text);

    ThreadTable& m_table;
    TableErrors& m_errors;

    /// Cleared by a cell that is not blank, so that only a row, or half a row, with something in it is emitted.
    bool m_rowEmitted = true;
    KQxIFxParallelThreadRowInfo m_parallelRow;
    KQxIFxTaperThreadRowInfo m_taperRow;
    std::unordered_set<std::wstring> m_knownDesignations;
};
