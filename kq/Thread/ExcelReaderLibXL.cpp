#include "kq/Thread/ExcelReaderLibXL.h"

#include "platform/os/Paths.h"
#include "platform/util/Ranges.h"

#include <algorithm>

namespace
{

std::wstring TextOf(const Cell& cell)
{
    switch (cell.type)
    {
    case CellType::kEmpty:
    case CellType::kBlank:
        return {};
    case CellType::kNumber:
        return CellTextOf(ScopedVariant::FromDouble(cell.number));
    case CellType::kText:
        return CleanCellText(cell.text);
    case CellType::kBoolean:
        return cell.boolean ? L"true" : L"false";
    default:
        return L"Error";
    }
}

int32_t UsedRowCount(Sheet& sheet)
{
    return sheet.EndRow() - sheet.FirstRow();
}

} // namespace

ExcelReaderLibXL::ExcelReaderLibXL(std::wstring path) : m_path(std::move(path)) {}

std::vector<std::wstring> ExcelReaderLibXL::GetSheetNames()
{
    Open();
    return HNx::KeysOf(m_sheetIndexes);
}

int32_t ExcelReaderLibXL::GetRowCount(const std::wstring& sheetName)
{
    Sheet* sheet = !sheetName.empty() && Open() ? FindSheet(sheetName) : nullptr;
    return sheet ? UsedRowCount(*sheet) : 0;
}

bool ExcelReaderLibXL::ReadRow(const std::wstring& sheetName, int32_t row, int32_t firstColumn, int32_t lastColumn,
                               std::vector<std::wstring>& texts)
{
    Sheet* sheet = !sheetName.empty() ? FindSheet(sheetName) : nullptr;
    if (!sheet || row < 1 || row - 1 > UsedRowCount(*sheet) || firstColumn < 1)
        return false;

    const int32_t endColumn = std::min(lastColumn, sheet->EndColumn());
    for (int32_t column = firstColumn - 1; column < endColumn; ++column)
        texts.push_back(TextOf(sheet->CellAt(row - 1, column)));
    return true;
}

bool ExcelReaderLibXL::Close()
{
    m_book.reset();
    m_sheetIndexes.clear();
    return true;
}

bool ExcelReaderLibXL::Open()
{
    if (m_book)
        return true;

    const bool isXml = HNx::EqualsNoCase(HNx::ExtensionOf(m_path), L".xlsx");
    std::unique_ptr<Book> book = isXml ? xlCreateXMLBookW() : xlCreateBookW();
    if (!book || !book->Load(m_path))
        return false;

    for (int32_t index = 0; index < book->SheetCount(); ++index)
    {
        if (const Sheet* sheet = book->GetSheet(index))
            m_sheetIndexes.emplace(sheet->Name(), index);
    }
    m_book = std::move(book);
    return true;
}

Sheet* ExcelReaderLibXL::FindSheet(const std::wstring& sheetName)
{
    const auto found = m_sheetIndexes.find(sheetName);
    return found != m_sheetIndexes.end() ? m_book->GetSheet(found->second) : nullptr;
}
