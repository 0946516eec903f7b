#pragma once

#include <string>
#include <string_view>

/// Has openpyxl write a workbook, or xlwt when the path ends in ".xls". Creates the folder. Throws on failure.
/// @param sheets is a Python expression: a dictionary from each sheet's name to its rows. A row is a list of values,
/// or a dictionary from column number to value.
void WriteWorkbook(const std::wstring& path, std::string_view sheets);
