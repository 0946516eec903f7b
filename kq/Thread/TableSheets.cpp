#include "kq/Thread/TableSheets.h"

#include "kq/Thread/KqCommonDatabaseUtils.h"
#include "platform/util/Ranges.h"

#include <algorithm>
#include <map>

std::vector<std::wstring>
ReadSheetList(ExcelReader& reader, int32_t headerWidth,
              const std::function<void(const std::wstring& sheet, const CellTexts& header)>& onHeader)
{
    // Unsigned, so that the -1 of a sheet without a number comes last. Equal numbers keep the reader's order.
    std::multimap<uint32_t, std::wstring> byOrder;
    for (const std::wstring& sheet : reader.GetSheetNames())
    {
        CellTexts header;
        if (!reader.ReadRow(sheet, 1, 1, headerWidth, header) || std::ssize(header) < headerWidth)
            continue;
        onHeader(sheet, header);
        byOrder.emplace(KqCommonDatabaseUtils::ParseOrderNumber(header.back()), sheet);
    }
    reader.Close();

    return HNx::ValuesOf(byOrder);
}

bool HasFlagLetter(std::wstring_view flagsCell, wchar_t letter)
{
    return flagsCell.find(letter) != std::wstring_view::npos;
}

bool IsBlankRow(const CellTexts& cells)
{
    return std::ranges::all_of(cells, &std::wstring::empty);
}
