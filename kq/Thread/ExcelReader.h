#pragma once

#include "platform/com/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Reads the cells of one workbook as texts. Rows and columns count from 1. Nothing is opened before the first
/// operation, and nothing is posted or thrown.
class ExcelReader
{
public:
    /// In ordinal order, not the workbook's. Empty when the workbook cannot be opened.
    virtual std::vector<std::wstring> GetSheetNames() = 0;

    /// The number of used rows; 0 on any failure.
    virtual int32_t GetRowCount(const std::wstring& sheetName) = 0;

    /// Appends the cleaned texts of part of a row. They may be fewer than were asked for.
    virtual bool ReadRow(const std::wstring& sheetName, int32_t row, int32_t firstColumn, int32_t lastColumn,
                         std::vector<std::wstring>& texts) = 0;

    virtual bool CanWrite() const { return false; }

    /// The workbook is opened again when it is next needed.
    virtual bool Close() = 0;

    virtual ~ExcelReader() = default;
};

/// The automation reader where the spreadsheet program is installed and may be used, otherwise the library reader.
std::unique_ptr<ExcelReader> CreateExcelReader(const std::wstring& path);

/// Drops ASCII white space from both ends, then one pair of enclosing double quotes.
std::wstring CleanCellText(std::wstring_view text);

/// The cleaned text of a cell's value, a number with the user's decimal mark. Empty for a value that has no text.
std::wstring CellTextOf(const VARIANT& value);
