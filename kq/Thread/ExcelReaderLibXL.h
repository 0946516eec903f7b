#pragma once

#include "kq/Thread/ExcelReader.h"
#include "platform/spreadsheet/Book.h"
#include "platform/util/HNxString.h"

#include <map>

/// Reads the file itself, through the spreadsheet library.
class ExcelReaderLibXL final : public ExcelReader
{
public:
    explicit ExcelReaderLibXL(std::wstring path);

    std::vector<std::wstring> GetSheetNames() override;
    int32_t GetRowCount(const std::wstring& sheetName) override;

    /// Counts from cell A1, and stops at the sheet's last used column. Unlike the other operations it fails when the
    /// workbook is not open, and it accepts one row more than `GetRowCount` gives.
    bool ReadRow(const std::wstring& sheetName, int32_t row, int32_t firstColumn, int32_t lastColumn,
                 std::vector<std::wstring>& texts) override;

    bool Close() override;

private:
    bool Open();

    /// Null when the workbook is not open or has no such sheet.
    Sheet* FindSheet(const std::wstring& sheetName);

    /// Null while the workbook is not open.
    std::unique_ptr<Book> m_book;
    std::wstring m_path;
    std::map<std::wstring, int32_t, HNx::OrdinalLess> m_sheetIndexes;
};
