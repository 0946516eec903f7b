/*
 * Writes a workbook by running a Python script that has the sheets' expression pasted in and gets
 * the path as its argument.
 */
#include "tests/support/Workbooks.h"

#include "tests/support/Python.h"

// The path needs a folder part, since os.makedirs fails on an empty name. The test for ".xls" is
// case-sensitive.
void WriteWorkbook(const std::wstring& path, std::string_view sheets)
{
    // Parentheses let the expression span lines. Rows and columns count from 1, which the xlwt
    // branch lowers by 1. None leaves its cell empty but keeps its place: in [1, None, 3] the 3
    // lands in column 3.
    RunPython("sheets = (" + std::string(sheets) + R"()
import os, sys
path = sys.argv[1]
os.makedirs(os.path.dirname(path), exist_ok=True)
if path.endswith('.xls'):
    import xlwt
    book = xlwt.Workbook()
    add, put = book.add_sheet, lambda sheet, row, column, value: sheet.write(row - 1, column - 1, value)
else:
    import openpyxl
    book = openpyxl.Workbook()
    book.remove(book.active)
    add, put = book.create_sheet, lambda sheet, row, column, value: sheet.cell(row, column, value)
for name, rows in sheets.items():
    sheet = add(name)
    for number, row in enumerate(rows, 1):
        for column, value in row.items() if isinstance(row, dict) else enumerate(row, 1):
            if value is not None:
                put(sheet, number, column, value)
book.save(path)
)",
              {path});
}
