#pragma once

#include "platform/Export.h"
#include "platform/spreadsheet/Sheet.h"

#include <memory>
#include <string>
#include <vector>

/// A workbook file, for reading.
class KQ_API Book
{
public:
    virtual ~Book() = default;

    /// Replaces what the book held. False, leaving no sheets, when the file is missing or not a workbook of this form.
    virtual bool Load(const std::wstring& path) = 0;

    int32_t SheetCount() const { return static_cast<int32_t>(m_sheets.size()); }

    /// Counting from 0, in the workbook's order; null when there is no such sheet. The book owns it.
    Sheet* GetSheet(int32_t index) { return index >= 0 && index < SheetCount() ? &m_sheets[index] : nullptr; }

protected:
    std::vector<Sheet> m_sheets;
};

/// A book for the binary form, ".xls", in its eighth version. It gives booleans as numbers and dates as texts. Loading
/// needs a temporary folder.
KQ_API std::unique_ptr<Book> xlCreateBookW();

/// A book for the XML form, ".xlsx".
KQ_API std::unique_ptr<Book> xlCreateXMLBookW();
