#pragma once

#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/spreadsheet/Book.h"

#include <functional>
#include <string>
#include <vector>

/// The spreadsheet program's object model, over real workbook files. It is installed for as long as it lives.
class FakeSpreadsheetProgram
{
public:
    FakeSpreadsheetProgram();
    ~FakeSpreadsheetProgram();

    /// Every call so far, such as "Offset(3, 0)" or "DisplayAlerts = true".
    std::vector<std::wstring> calls;

    /// Chooses, by the same texts, the calls that fail.
    std::function<bool(const std::wstring& call)> fails;

    int runningPrograms = 0;
    int liveObjects = 0;

private:
    class Object;
    struct Area;

    ComPtr<IDispatch> Application();
    ScopedVariant Workbook(const std::wstring& path);
    ScopedVariant Worksheet(const std::shared_ptr<Book>& book, Sheet& sheet);
    ScopedVariant Range(const Area& area);

    ComClassRegistration m_registration;
};
