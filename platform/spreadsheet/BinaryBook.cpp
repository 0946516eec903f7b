#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/spreadsheet/Book.h"
#include "platform/util/HNxString.h"

#include <freexl.h>

#include <deque>

namespace
{

struct HandleCloser
{
    void operator()(const void* handle) const { freexl_close(handle); }
};

class BinaryBook final : public Book
{
public:
    bool Load(const std::wstring& path) override
    {
        m_sheets.clear();
        m_texts.clear();

        // Even a failed opening may leave a handle to be closed.
        const void* handle = nullptr;
        const bool opened =
            HNx::IsRegularFile(path) && freexl_open(HNx::NativePath(path).c_str(), &handle) == FREEXL_OK;
        m_handle.reset(handle);

        unsigned int count = 0;
        if (!opened || freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count > UINT16_MAX)
            return false;

        for (uint16_t index = 0; index < count; ++index)
        {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle, index, &name) == FREEXL_OK && name)
                m_sheets.emplace_back(HNx::MakeWideString(name), [this, index] { return ReadCells(index); });
        }
        return true;
    }

private:
    std::vector<Sheet::PlacedCell> ReadCells(uint16_t sheetIndex)
    {
        unsigned int rows = 0;
        uint16_t columns = 0;
        if (freexl_select_active_worksheet(m_handle.get(), sheetIndex) != FREEXL_OK ||
            freexl_worksheet_dimensions(m_handle.get(), &rows, &columns) != FREEXL_OK)
            return {};

        // The form has no more rows than this, whatever the file claims.
        const int32_t endRow = std::min(rows, UINT16_MAX + 1u);

        std::vector<Sheet::PlacedCell> cells;
        for (int32_t row = 0; row < endRow; ++row)
        {
            for (uint16_t column = 0; column < columns; ++column)
            {
                FreeXL_CellValue value{};
                if (freexl_get_cell_value(m_handle.get(), row, column, &value) != FREEXL_OK)
                    return {};
                if (value.type != FREEXL_CELL_NULL)
                    cells.push_back({row, column, ToCell(value)});
            }
        }
        return cells;
    }

    Cell ToCell(const FreeXL_CellValue& value)
    {
        if (value.type == FREEXL_CELL_INT)
            return Cell::Number(value.value.int_value);
        if (value.type == FREEXL_CELL_DOUBLE)
            return Cell::Number(value.value.double_value);
        return Cell::Text(
            m_texts.emplace_back(HNx::MakeWideString(value.value.text_value ? value.value.text_value : "")));
    }

    std::unique_ptr<const void, HandleCloser> m_handle;
    std::deque<std::wstring> m_texts;
};

} // namespace

std::unique_ptr<Book> xlCreateBookW()
{
    return std::make_unique<BinaryBook>();
}
