#include "kq/Thread/ExcelReaderAutomation.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/SafeArray.h"
#include "platform/os/Process.h"
#include "platform/util/Ranges.h"

#include <optional>

namespace
{

/// In the order in which the member declares them.
using Arguments = std::initializer_list<ScopedVariant>;

/// Without an object nothing is called, which counts as a success with an empty result.
HRESULT InvokeDispatch(DispatchKind kind, const ComPtr<IDispatch>& object, const wchar_t* member, Arguments arguments,
                       VARIANT* result = nullptr)
{
    if (!object)
        return S_FALSE;

    DISPID id = 0;
    if (const HRESULT found = object->GetIDsOfNames({&member, 1}, LOCALE_USER_DEFAULT, {&id, 1}); Failed(found))
        return found;

    const std::vector<VARIANT> lastFirst(std::rbegin(arguments), std::rend(arguments));
    DISPPARAMS parameters{lastFirst, {}};
    if (kind == DISPATCH_PROPERTYPUT)
        parameters.namedArguments = {&DISPID_PROPERTYPUT, 1};
    return object->Invoke(id, LOCALE_SYSTEM_DEFAULT, kind, parameters, result);
}

bool PutFlag(const ComPtr<IDispatch>& object, const wchar_t* member, bool value)
{
    return Succeeded(InvokeDispatch(DISPATCH_PROPERTYPUT, object, member, {ScopedVariant::FromBool(value)}));
}

/// Empty when there is no object or the call fails, so that a failure passes down a chain of calls.
ScopedVariant GetValue(const ComPtr<IDispatch>& object, const wchar_t* member, Arguments arguments = {})
{
    ScopedVariant result;
    if (Failed(InvokeDispatch(DISPATCH_PROPERTYGET, object, member, arguments, result.Receive())))
        result.Clear();
    return result;
}

ComPtr<IDispatch> GetObject(const ComPtr<IDispatch>& object, const wchar_t* member, Arguments arguments = {})
{
    const ScopedVariant result = GetValue(object, member, arguments);
    return result.vt == VT_DISPATCH ? result.pdispVal : nullptr;
}

ComPtr<IDispatch> GetItem(const ComPtr<IDispatch>& collection, int32_t position)
{
    return GetObject(collection, L"Item", {ScopedVariant::FromInt(position)});
}

std::optional<int32_t> GetCount(const ComPtr<IDispatch>& collection)
{
    const ScopedVariant count = GetValue(collection, L"Count");
    return count.vt == VT_I4 ? std::optional(count.lVal) : std::nullopt;
}

bool MayRunMacros()
{
    static const bool allowed = HNxUtil::IsEnvVarDefined(L"MORVELIN_MAY_RUN_EXCEL_MACROS_ON_OPEN");
    return allowed;
}

} // namespace

ExcelReaderAutomation::ExcelReaderAutomation(std::wstring path) : m_path(std::move(path)) {}

ExcelReaderAutomation::~ExcelReaderAutomation()
{
    Close();
}

std::vector<std::wstring> ExcelReaderAutomation::GetSheetNames()
{
    Open();
    return HNx::KeysOf(m_sheetPositions);
}

int32_t ExcelReaderAutomation::GetRowCount(const std::wstring& sheetName)
{
    if (!SelectSheet(sheetName))
        return 0;
    const ComPtr<IDispatch> rows = GetObject(GetObject(m_currentSheet, L"UsedRange"), L"Rows");
    return GetCount(GetObject(rows, L"EntireRow")).value_or(0);
}

bool ExcelReaderAutomation::ReadRow(const std::wstring& sheetName, int32_t row, int32_t firstColumn, int32_t lastColumn,
                                    std::vector<std::wstring>& texts)
{
    if (!SelectSheet(sheetName))
        return false;

    const int32_t width = lastColumn - firstColumn + 1;
    ComPtr<IDispatch> range = GetObject(m_currentSheet, L"UsedRange");
    range = GetObject(range, L"Offset", {ScopedVariant::FromInt(row - 1), ScopedVariant::FromInt(firstColumn - 1)});
    range = GetObject(range, L"Resize", {ScopedVariant::FromInt(1), ScopedVariant::FromInt(width)});

    ScopedVariant values;
    if (!range || Failed(InvokeDispatch(DISPATCH_PROPERTYGET, range, L"Value", {}, values.Receive())))
        return false;

    // The value of a single cell does not come in an array.
    if (!(values.vt & VT_ARRAY))
    {
        if (width == 1)
            texts.push_back(CellTextOf(values));
        return width == 1;
    }

    for (int32_t column = 1; column <= width; ++column)
    {
        const int32_t indices[] = {1, column};
        ScopedVariant value;
        const bool found = Succeeded(SafeArrayGetElement(values.parray, indices, value.Receive()));
        texts.push_back(found ? CellTextOf(value) : std::wstring());
    }
    return true;
}

bool ExcelReaderAutomation::Close()
{
    const bool saveChanges = false;
    InvokeDispatch(DISPATCH_METHOD, m_workbook, L"Close", {ScopedVariant::FromBool(saveChanges)});
    m_currentSheet = nullptr;
    m_currentSheetName.clear();
    m_worksheets = nullptr;
    m_workbook = nullptr;
    m_workbooks = nullptr;

    InvokeDispatch(DISPATCH_METHOD, m_application, L"Quit", {});
    m_application = nullptr;
    m_sheetPositions.clear();
    m_isOpen = false;
    return true;
}

bool ExcelReaderAutomation::Open()
{
    if (m_isOpen)
        return true;

    m_isOpen = StartApplication() && OpenWorkbook() && ListSheets();
    if (!m_isOpen)
        Close();
    return m_isOpen;
}

bool ExcelReaderAutomation::StartApplication()
{
    HNxGUID classId;
    return Succeeded(CLSIDFromProgID(L"Excel.Application", classId)) &&
           Succeeded(CoCreateInstance(classId, CLSCTX_LOCAL_SERVER, m_application)) &&
           PutFlag(m_application, L"DisplayAlerts", true);
}

bool ExcelReaderAutomation::OpenWorkbook()
{
    m_workbooks = GetObject(m_application, L"Workbooks");
    if (!m_workbooks || (!MayRunMacros() && !PutFlag(m_application, L"EnableEvents", false)))
        return false;

    m_workbook = GetObject(m_workbooks, L"Open", {ScopedVariant::FromBstr(m_path)});
    m_worksheets = GetObject(m_workbook, L"Worksheets");
    return static_cast<bool>(m_worksheets);
}

bool ExcelReaderAutomation::ListSheets()
{
    const std::optional<int32_t> count = GetCount(m_worksheets);
    if (!count)
        return false;

    for (int32_t index = 0; index < *count; ++index)
    {
        const ScopedVariant name = GetValue(GetItem(m_worksheets, index + 1), L"Name");
        if (name.vt != VT_BSTR)
            return false;
        m_sheetPositions.emplace(BstrView(name.bstrVal), index + 1);
    }
    return true;
}

bool ExcelReaderAutomation::SelectSheet(const std::wstring& sheetName)
{
    if (!Open())
        return false;
    if (m_currentSheet && m_currentSheetName == sheetName)
        return true;

    const auto found = m_sheetPositions.find(sheetName);
    m_currentSheet = found != m_sheetPositions.end() ? GetItem(m_worksheets, found->second) : nullptr;
    m_currentSheetName = m_currentSheet ? sheetName : std::wstring();
    return static_cast<bool>(m_currentSheet);
}
