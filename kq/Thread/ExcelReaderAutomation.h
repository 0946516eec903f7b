#pragma once

#include "kq/Thread/ExcelReader.h"
#include "platform/com/Dispatch.h"
#include "platform/util/HNxString.h"

#include <map>

/// Has the spreadsheet program read the file. The program runs from the first operation until `Close` or destruction.
class ExcelReaderAutomation final : public ExcelReader
{
public:
    explicit ExcelReaderAutomation(std::wstring path);
    ExcelReaderAutomation(const ExcelReaderAutomation&) = delete;
    ExcelReaderAutomation& operator=(const ExcelReaderAutomation&) = delete;
    ~ExcelReaderAutomation() override;

    std::vector<std::wstring> GetSheetNames() override;
    int32_t GetRowCount(const std::wstring& sheetName) override;

    /// Counts from the top-left cell of the sheet's used range, and always gives as many texts as were asked for.
    bool ReadRow(const std::wstring& sheetName, int32_t row, int32_t firstColumn, int32_t lastColumn,
                 std::vector<std::wstring>& texts) override;

    bool Close() override;

private:
    bool Open();
    bool StartApplication();
    bool OpenWorkbook();
    bool ListSheets();
    bool SelectSheet(const std::wstring& sheetName);

    ComPtr<IDispatch> m_application;
    ComPtr<IDispatch> m_workbooks;
    ComPtr<IDispatch> m_workbook;
    ComPtr<IDispatch> m_worksheets;
    ComPtr<IDispatch> m_currentSheet;
    std::wstring m_path;
    std::wstring m_currentSheetName;

    /// Counting from 1.
    std::map<std::wstring, int32_t, HNx::OrdinalLess> m_sheetPositions;
    bool m_isOpen = false;
};
