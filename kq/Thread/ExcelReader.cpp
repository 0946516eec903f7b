#include "kq/Thread/ExcelReader.h"

#include "kq/Thread/ExcelReaderAutomation.h"
#include "kq/Thread/ExcelReaderLibXL.h"
#include "platform/com/VariantConversion.h"
#include "platform/os/HostModes.h"

std::unique_ptr<ExcelReader> CreateExcelReader(const std::wstring& path)
{
    if (HNxUtil::IsExcelInstalled() && !HNxUtil::UseLibXLForThreadsAndClearances())
        return std::make_unique<ExcelReaderAutomation>(path);
    return std::make_unique<ExcelReaderLibXL>(path);
}

std::wstring CleanCellText(std::wstring_view text)
{
    const auto isSpace = [](wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);

    if (text.starts_with(L'"') && text.ends_with(L'"'))
        text = text.size() > 1 ? text.substr(1, text.size() - 2) : std::wstring_view();
    return std::wstring(text);
}

std::wstring CellTextOf(const VARIANT& value)
{
    ScopedVariant text;
    return Succeeded(VariantChangeType(&text, &value, VT_BSTR)) ? CleanCellText(BstrView(text.bstrVal))
                                                                : std::wstring();
}
