/*
 * Reads fastener sheets on demand and answers lookups from the rows it keeps. A query by type goes
 * through `GetTable`, which makes sure that the sheet list is there, fills the table on first use
 * and returns the kept one afterwards. Rows found by `FindRow` are wrappers pointing into these
 * tables, so they must not outlive a `Reset`. `HasFolderChanged` only compares paths and reloads
 * nothing itself.
 */
#include "kq/Thread/KQxIFxFastenerDatabase.h"

#include "kq/DesignDataFolder.h"
#include "kq/Thread/KQxFastenerRowWrapper.h"
#include "kq/Thread/KqCommonDatabaseUtils.h"
#include "kq/Thread/TableSheets.h"
#include "platform/util/Lookup.h"
#include "platform/util/ScopeGuards.h"

using namespace KqCommonDatabaseUtils;

namespace
{

constexpr int32_t kHeaderWidth = 2;
constexpr size_t kColumnCount = std::tuple_size_v<IFxFastenerRowInfo::ColumnTexts>;
// A row may come one cell short; `LoadTable` fills up the last one with an empty text.
constexpr size_t kLeastColumnCount = kColumnCount - 1;

// Collects one column over all rows, the column being chosen by a pointer to its getter. Without a
// table the list is empty.
std::vector<std::wstring> ColumnValues(const FastenerTable* table, std::wstring (IFxFastenerRowInfo::*column)() const)
{
    if (!table)
        return {};

    std::vector<std::wstring> values;
    for (const auto& row : table->rows)
        values.push_back(std::invoke(column, *row));
    SortUniqueStrings(values);
    return values;
}

} // namespace

KQxIFxFastenerDatabase::KQxIFxFastenerDatabase() : DMeStaticInterface(kId, *this) {}

KQxIFxFastenerDatabase::~KQxIFxFastenerDatabase() = default;

const HNxGUID& KQxIFxFastenerDatabase::GetInterfaceId() const
{
    return InterfaceId();
}

DMeInterfaceSet* KQxIFxFastenerDatabase::Interfaces()
{
    return DMeStaticInterface::Interfaces();
}

const DMeInterfaceSet* KQxIFxFastenerDatabase::Interfaces() const
{
    return DMeStaticInterface::Interfaces();
}

std::vector<std::wstring> KQxIFxFastenerDatabase::GetFastenerTypes()
{
    LoadWorkbook();
    return m_fastenerTypes;
}

std::vector<std::wstring> KQxIFxFastenerDatabase::GetColumn1Values(const std::wstring& type)
{
    return ColumnValues(GetTable(type), &IFxFastenerRowInfo::GetColumn1);
}

std::vector<std::wstring> KQxIFxFastenerDatabase::GetColumn2Values(const std::wstring& type)
{
    return ColumnValues(GetTable(type), &IFxFastenerRowInfo::GetColumn2);
}

IFxIterator<IFxFastenerRowInfo*>* KQxIFxFastenerDatabase::GetRowIterator(const std::wstring& type)
{
    // Both paths return a new object, so the result is never null, unlike that of `FindRow`.
    if (const FastenerTable* table = GetTable(type))
        return new KQxIFxFastenerRowInfoIterator(table->rows);
    return new IFxNullIteratorImp<IFxFastenerRowInfo*>;
}

IFxFastenerRowInfo* KQxIFxFastenerDatabase::FindRow(const std::wstring& type, const std::wstring& column1,
                                                    const std::wstring& column2)
{
    const FastenerTable* table = GetTable(type);
    if (!table)
        return nullptr;

    for (const auto& row : table->rows)
    {
        // Both texts must match exactly, and the first such row in sheet order wins.
        if (row->GetColumn1() == column1 && row->GetColumn2() == column2)
            return new KQxFastenerRowWrapper(*row);
    }
    return nullptr;
}

bool KQxIFxFastenerDatabase::HasFolderChanged() const
{
    return GetDesignDataFolderPath() != m_folder;
}

void KQxIFxFastenerDatabase::Reset()
{
    m_fastenerTypes.clear();
    m_loaded = false;
    m_tables.clear();
    m_sheetIsInch.clear();
    m_reader.reset();
    m_folder = GetDesignDataFolderPath();
}

void KQxIFxFastenerDatabase::LoadWorkbook()
{
    if (m_loaded)
        return;

    const std::wstring path = ResolveSpreadsheetPathOrPostResult(L"Clearance.xlsx", kClearanceWorkbookMissing);
    // `m_loaded` stays false here, so the next query tries again. The type list is empty then,
    // which keeps `GetTable` from reaching `LoadTable` without a reader.
    if (path.empty())
        return;

    m_reader = CreateExcelReader(path);
    TableErrors errors;
    m_fastenerTypes = ReadSheetList(*m_reader, kHeaderWidth, [&](const std::wstring& sheet, const CellTexts& header) {
        ParseSheetFlags(sheet, header[0], errors);
    });
    // An empty list does not count as loaded, so the next query reads the workbook again.
    m_loaded = !m_fastenerTypes.empty();
    PostTableErrors(errors);
}

void KQxIFxFastenerDatabase::ParseSheetFlags(const std::wstring& sheet, std::wstring_view text, TableErrors& errors)
{
    const bool inch = HasFlagLetter(text, L'I');
    const bool metric = HasFlagLetter(text, L'M');
    if (inch != metric)
        m_sheetIsInch.emplace(sheet, inch);
    else if (!inch)
        errors.emplace_back(kClearanceSheetWithoutUnits, sheet);
}

const FastenerTable* KQxIFxFastenerDatabase::GetTable(const std::wstring& type)
{
    LoadWorkbook();
    if (!ContainsString(m_fastenerTypes, type))
        return nullptr;

    // The table is created inside the map before it is filled, because its rows keep its address
    // and map entries do not move. If loading fails, the entry is erased, so that a later query
    // tries again instead of finding an empty table.
    const auto [entry, isNew] = m_tables.try_emplace(type);
    if (!isNew || LoadTable(type, entry->second))
        return &entry->second;
    m_tables.erase(entry);
    return nullptr;
}

bool KQxIFxFastenerDatabase::LoadTable(const std::wstring& type, FastenerTable& table)
{
    // Runs on every way out, the early return included.
    const ScopeExit closeReader([this] { m_reader->Close(); });

    table.typeName = type;
    table.isInch = HNx::ValueOr(m_sheetIsInch, type, false);

    const int32_t rowCount = m_reader->GetRowCount(type);
    if (rowCount <= 0)
        return false;

    // One builder serves the whole loop, which is how blanks get filled: if column 1 holds "M8"
    // and the cell below it is blank, both stored rows say "M8". Each stored row is a copy of the
    // builder at that moment.
    KQxIFxFastenerRowInfo builder(table);
    for (int32_t row = kFirstDataRow; row <= rowCount; ++row)
    {
        CellTexts cells;
        // An unreadable or short row is merely skipped, while a blank one ends the table, so that
        // nothing below it is read.
        if (!m_reader->ReadRow(type, row, 1, kColumnCount, cells) || cells.size() < kLeastColumnCount)
            continue;
        if (IsBlankRow(cells))
            break;

        cells.resize(kColumnCount);
        for (size_t column = 1; column <= kColumnCount; ++column)
            builder.OnCell(column, cells[column - 1]);
        table.rows.push_back(std::make_unique<KQxIFxFastenerRowInfo>(builder));
    }
    return true;
}
