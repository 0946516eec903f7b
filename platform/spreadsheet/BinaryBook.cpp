/*
 * Reads a binary workbook through FreeXL and offers its sheets as a Book. FreeXL does not get the
 * file itself: Open has the records checked, writes them to a new compound file in a temporary
 * folder, and opens that. Load then lists the sheets and gives each a function that fetches its
 * cells through the open handle. These functions hold a pointer to the book, so they must not be
 * called after it is gone.
 */
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/spreadsheet/BinaryRecords.h"
#include "platform/spreadsheet/Book.h"
#include "platform/storage/CompoundFile.h"
#include "platform/util/HNxString.h"
#include "platform/util/ScopeGuards.h"

#include <freexl.h>

#include <deque>

namespace
{

struct HandleCloser
{
    void operator()(const void* handle) const { freexl_close(handle); }
};

using Handle = std::unique_ptr<const void, HandleCloser>;

/// FreeXL trusts the compound file as it trusts the records, so it gets them in one of our own writing.
Handle Open(const std::wstring& path)
{
    std::optional<Bytes> records = ReadCheckedRecords(path);
    const std::wstring folder = records ? HNx::CreateTemporaryFolder() : std::wstring();
    if (folder.empty())
        return nullptr;
    const ScopeExit removeFolder([&] { std::ignore = HNx::RemoveFolderTree(folder); });

    // A shorter stream would lie in small sectors, for which FreeXL has a second reader.
    constexpr size_t kLeastStreamSize = 8192;
    // A stream of 5,000 bytes grows to 8,192 and a longer one keeps its size; the padding lies
    // behind the end of the last sheet.
    records->resize(std::max(records->size(), kLeastStreamSize));
    CompoundStorage checked;
    checked.streams[kRecordStreamName] = std::move(*records);
    const std::wstring copy = HNxUtil::AddPaths(folder, L"Checked.xls");
    if (!WriteCompoundFile(copy, checked))
        return nullptr;

    // Even a failed opening may leave a handle to be closed.
    const void* opened = nullptr;
    const bool isOpen = freexl_open(HNx::NativePath(copy).c_str(), &opened) == FREEXL_OK;
    Handle handle(opened);
    return isOpen ? std::move(handle) : nullptr;
}

class BinaryBook final : public Book
{
public:
    bool Load(const std::wstring& path) override
    {
        m_sheets.clear();
        m_texts.clear();

        m_handle = Open(path);
        const void* handle = m_handle.get();

        unsigned int count = 0;
        // With more than 65,535 sheets the 16-bit index below would wrap to 0 and the loop would
        // never end.
        if (!handle || freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count > UINT16_MAX)
            return false;

        for (uint16_t index = 0; index < count; ++index)
        {
            const char* name = nullptr;
            // A sheet without a readable name is left out. The others keep their index in the
            // file, so their place in m_sheets may differ from it.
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
        // The selection is part of the handle's state, so it is made anew for each read; the
        // dimensions and the cells below refer to it.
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
                // One unreadable cell gives an empty sheet, not the cells read so far.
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
        // FreeXL gives dates and times as text too, so they end up here. A deque leaves its
        // elements in place as it grows, so references to earlier texts hold.
        return Cell::Text(
            m_texts.emplace_back(HNx::MakeWideString(value.value.text_value ? value.value.text_value : "")));
    }

    Handle m_handle;
    std::deque<std::wstring> m_texts;
};

} // namespace

std::unique_ptr<Book> xlCreateBookW()
{
    return std::make_unique<BinaryBook>();
}
