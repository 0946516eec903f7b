#pragma once

#include "kq/Thread/ExcelReader.h"

#include <functional>

// The layout that both workbooks share: a header in row 1 that ends with the sheet's order number, two rows for people
// to read, and data rows up to the first blank one.

using CellTexts = std::vector<std::wstring>;

inline constexpr int32_t kFirstDataRow = 4;

/// Shows `onHeader` the header of each sheet, in the reader's order, then closes the reader. A sheet without a whole
/// header is left out.
/// @return the sheets by order number, those without one last; none when the workbook cannot be read.
std::vector<std::wstring>
ReadSheetList(ExcelReader& reader, int32_t headerWidth,
              const std::function<void(const std::wstring& sheet, const CellTexts& header)>& onHeader);

/// Whether cell A1 has the capital letter anywhere in it.
bool HasFlagLetter(std::wstring_view flagsCell, wchar_t letter);

bool IsBlankRow(const CellTexts& cells);
