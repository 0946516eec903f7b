/*
 * Serves thread data from a workbook, reading the sheet list first and a family's rows when they
 * are needed. Queries for rows or custom designations go through `GetTable`, directly or by way of
 * `RowsOf`, and it keeps each table that it could load. Questions about units, usage and aliases
 * need only the sheet list, whose header cells supply the flags and the alias. `GetTable` also
 * sets the current family name, from which `LoadTable` learns which sheet to read.
 */
#include "kq/Thread/KQxIFxThreadDatabase.h"

#include "kq/DesignDataFolder.h"
#include "kq/Thread/KQxThreadRowWrapper.h"
#include "kq/Thread/KqCommonDatabaseUtils.h"
#include "kq/Thread/TableSheets.h"
#include "kq/Thread/ThreadTableBuilder.h"
#include "platform/util/Lookup.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

using namespace KqCommonDatabaseUtils;

namespace
{

constexpr int32_t kHeaderWidth = 4;

/// Depth and runout, without which a row is read when it cannot be read whole.
constexpr int32_t kOptionalColumns = 2;

// One bit for each property of a sheet, so that they combine into one number. A clear bit has a
// meaning too: without `kInch` a sheet is metric, without `kTaper` it is parallel.
enum SheetFlag : uint32_t
{
    kTaper = 1,
    kInch = 2,
    kMarkedX = 4,
    kMarkedN = 8,
    kTpi = 16
};

} // namespace

KQxIFxThreadDatabase::KQxIFxThreadDatabase() : DMeStaticInterface(kId, *this) {}

KQxIFxThreadDatabase::~KQxIFxThreadDatabase() = default;

const HNxGUID& KQxIFxThreadDatabase::GetInterfaceId() const
{
    return InterfaceId();
}

DMeInterfaceSet* KQxIFxThreadDatabase::Interfaces()
{
    return DMeStaticInterface::Interfaces();
}

const DMeInterfaceSet* KQxIFxThreadDatabase::Interfaces() const
{
    return DMeStaticInterface::Interfaces();
}

std::vector<std::wstring> KQxIFxThreadDatabase::GetThreadTypes()
{
    LoadWorkbook();
    return m_threadTypes;
}

std::vector<std::wstring> KQxIFxThreadDatabase::GetThreadTypesForUse(bool which)
{
    std::vector<std::wstring> types = GetThreadTypes();
    std::erase_if(types, [&](const std::wstring& type) {
        // True drops the types marked X, false those marked N, and a type with neither mark is in
        // both lists. The test for an entry is needed because `FlagsOf` answers `kInch` for a
        // sheet without one, which would let it pass.
        return !m_sheetFlags.contains(type) || (FlagsOf(type) & (which ? kMarkedX : kMarkedN));
    });
    return types;
}

std::vector<std::wstring> KQxIFxThreadDatabase::GetSizeDesignations(const std::wstring& type, bool internal)
{
    std::vector<std::wstring> sizes;
    // Many rows can share a size, hence the removal of duplicates below. For an unknown type there
    // are no rows and the list is empty.
    for (const auto& row : RowsOf(type, internal))
        sizes.push_back(row->GetSizeDesignation());
    RemoveDuplicateStrings(sizes);
    return sizes;
}

std::vector<std::wstring> KQxIFxThreadDatabase::GetThreadDesignations(const std::wstring& type,
                                                                      const std::wstring& size, bool internal)
{
    std::vector<std::wstring> designations;
    for (const auto& row : RowsOf(type, internal))
    {
        if (row->GetSizeDesignation() == size)
            designations.push_back(row->GetThreadDesignation());
    }
    RemoveDuplicateStrings(designations);
    return designations;
}

std::wstring KQxIFxThreadDatabase::GetCustomDesignation(const std::wstring& type, const std::wstring& designation)
{
    const ThreadTable* table = GetTable(type);
    // An empty text is also the answer when the table is not available.
    return table ? table->CustomOf(designation) : std::wstring();
}

std::wstring KQxIFxThreadDatabase::GetDesignationOfCustom(const std::wstring& type, const std::wstring& custom)
{
    const ThreadTable* table = GetTable(type);
    return table ? table->DesignationOf(custom) : std::wstring();
}

std::vector<std::wstring> KQxIFxThreadDatabase::GetThreadClasses(const std::wstring& type,
                                                                 const std::wstring& designation, bool internal)
{
    std::vector<std::wstring> classes;
    for (const auto& row : RowsOf(type, internal))
    {
        // A class is listed only if it occurs with this very designation on the chosen side.
        if (row->GetThreadDesignation() == designation)
            classes.push_back(row->GetThreadClass());
    }
    RemoveDuplicateStrings(classes);
    return classes;
}

IFxIterator<IFxThreadRowInfo*>* KQxIFxThreadDatabase::GetRowIterator(const std::wstring& type, bool internal)
{
    // The result is never null, so a caller need not tell an unknown type from an empty one.
    if (const ThreadTable* table = GetTable(type))
        return new KQxIFxThreadRowInfoIterator(table->GetRows(internal));
    return new IFxNullIteratorImp<IFxThreadRowInfo*>;
}

IFxThreadRowInfo* KQxIFxThreadDatabase::FindRow(const std::wstring& type, const std::wstring& designation,
                                                const std::wstring& threadClass, bool internal)
{
    // Outer blanks are forgiven in the arguments only; the texts of the rows are compared as they
    // stand. The first match wins.
    const std::wstring bareDesignation = Trim(designation);
    const std::wstring bareClass = Trim(threadClass);
    for (const auto& row : RowsOf(type, internal))
    {
        if (row->GetThreadDesignation() == bareDesignation && row->GetThreadClass() == bareClass)
            return new KQxThreadRowWrapper(*row);
    }
    return nullptr;
}

std::vector<std::wstring> KQxIFxThreadDatabase::GetTypeAliases()
{
    std::vector<std::wstring> aliases;
    for (const std::wstring& type : GetThreadTypes())
    {
        // Types without an alias are left out, so positions in this list need not agree with those
        // in `GetThreadTypes`.
        if (const auto found = m_sheetToAlias.find(type); found != m_sheetToAlias.end())
            aliases.push_back(found->second);
    }
    return aliases;
}

std::wstring KQxIFxThreadDatabase::GetAliasOfType(const std::wstring& type)
{
    LoadWorkbook();
    return HNx::ValueOr(m_sheetToAlias, type, {});
}

std::wstring KQxIFxThreadDatabase::GetTypeOfAlias(const std::wstring& alias)
{
    LoadWorkbook();
    return HNx::ValueOr(m_aliasToSheet, alias, {});
}

bool KQxIFxThreadDatabase::IsParallelType(const std::wstring& type)
{
    LoadWorkbook();
    return !(FlagsOf(type) & kTaper);
}

bool KQxIFxThreadDatabase::IsInchType(const std::wstring& type)
{
    LoadWorkbook();
    return FlagsOf(type) & kInch;
}

IFxThreadDatabase::ETypeUsage KQxIFxThreadDatabase::GetTypeUsage(const std::wstring& type)
{
    LoadWorkbook();
    const uint32_t flags = FlagsOf(type);
    // The order of the two tests does not matter, as `ParseSheetFlags` stores no sheet that has
    // both marks.
    if (flags & kMarkedN)
        return ETypeUsage::kMarkedN;
    return flags & kMarkedX ? ETypeUsage::kMarkedX : ETypeUsage::kUnrestricted;
}

bool KQxIFxThreadDatabase::HasAlias(const std::wstring& type)
{
    LoadWorkbook();
    return m_sheetToAlias.contains(type);
}

bool KQxIFxThreadDatabase::HasFolderChanged() const
{
    return GetDesignDataFolderPath() != m_folder;
}

void KQxIFxThreadDatabase::Reset()
{
    m_threadTypes.clear();
    m_loaded = false;
    m_tables.clear();
    // The aliases must go along with the sheet list: left in place, they would make
    // `RegisterAlias` refuse the same sheets as taken on the next load.
    m_sheetToAlias.clear();
    m_aliasToSheet.clear();
    m_sheetFlags.clear();
    m_reader.reset();
    m_folder = GetDesignDataFolderPath();
}

const std::wstring& KQxIFxThreadDatabase::GetCurrentFamilyName() const
{
    return m_currentFamilyName;
}

void KQxIFxThreadDatabase::LoadWorkbook()
{
    if (m_loaded)
        return;

    const std::wstring path = ResolveSpreadsheetPathOrPostMessage(L"Thread.xlsx", L"ll_KQ_THREAD_MISSING_FILE");
    // `m_loaded` stays false, so each further query tries again until the file is found. With no
    // types listed, `GetTable` returns before the reader is needed.
    if (path.empty())
        return;

    m_reader = CreateExcelReader(path);
    TableErrors errors;
    m_threadTypes = ReadSheetList(*m_reader, kHeaderWidth, [&](const std::wstring& sheet, const CellTexts& header) {
        ParseSheetFlags(sheet, header[0], errors);
        RegisterAlias(sheet, header[1], errors);
    });
    // A workbook that yields no types counts as not loaded and is read again by the next query.
    m_loaded = !m_threadTypes.empty();
    PostTableErrors(errors);
}

void KQxIFxThreadDatabase::ParseSheetFlags(const std::wstring& sheet, std::wstring_view text, TableErrors& errors)
{
    const auto has = [text](wchar_t letter) { return HasFlagLetter(text, letter); };
    if (!has(L'I') && !has(L'M'))
        errors.emplace_back(kThreadSheetWithoutUnits, sheet);

    const bool taper = has(L'T');
    if (has(L'I') == has(L'M') || (has(L'X') && has(L'N')) || (!taper && has(L'Q') == has(L'P')))
        return;

    const auto flag = [](bool set, uint32_t value) { return set ? value : 0; };
    m_sheetFlags.emplace(sheet, flag(taper, kTaper) | flag(has(L'I'), kInch) | flag(has(L'X'), kMarkedX) |
                                    flag(has(L'N'), kMarkedN) | flag(!taper && has(L'Q'), kTpi));
}

void KQxIFxThreadDatabase::RegisterAlias(const std::wstring& sheet, const std::wstring& aliasCell, TableErrors& errors)
{
    // A blank alias cell makes the sheet's own name its alias.
    const std::wstring& alias = aliasCell.empty() ? sheet : aliasCell;
    // The maps are written together or not at all, which keeps each the inverse of the other. When
    // two sheets claim one alias, the first keeps it and the second has none.
    if (m_sheetToAlias.contains(sheet) || m_aliasToSheet.contains(alias))
    {
        errors.emplace_back(kThreadAliasTaken, sheet);
        return;
    }
    m_sheetToAlias.emplace(sheet, alias);
    m_aliasToSheet.emplace(alias, sheet);
}

uint32_t KQxIFxThreadDatabase::FlagsOf(const std::wstring& sheet) const
{
    return HNx::ValueOr(m_sheetFlags, sheet, kInch);
}

const ThreadTable* KQxIFxThreadDatabase::GetTable(const std::wstring& family)
{
    LoadWorkbook();
    // The upper-cased name is the key, so that spellings differing only in case share one table
    // instead of loading the sheet twice.
    const std::wstring key = ToUpper(family);
    if (!m_tables.contains(key))
    {
        const auto type = std::ranges::find(m_threadTypes, key, ToUpper);
        if (type == m_threadTypes.end())
            return nullptr;
        // Must be set before `LoadTable`, which takes the sheet name from it. It is the workbook's
        // spelling, not the caller's, and it stays set even if the load then fails.
        m_currentFamilyName = *type;

        TableErrors errors;
        // The table is filled in its place in the map, where its address does not change as others
        // are added. A failed one is erased, so that the next request reads the sheet again.
        if (!LoadTable(m_tables[key], errors))
            m_tables.erase(key);
        PostTableErrors(errors);
    }

    const auto found = m_tables.find(key);
    if (found == m_tables.end())
        return nullptr;
    // For a table that was kept from before, the block above did not run, so the current family is
    // set here.
    m_currentFamilyName = found->second.familyName;
    return &found->second;
}

bool KQxIFxThreadDatabase::LoadTable(ThreadTable& table, TableErrors& errors)
{
    // Closes the reader on success and on each early return alike.
    const ScopeExit closeReader([this] { m_reader->Close(); });

    const uint32_t flags = FlagsOf(m_currentFamilyName);
    table.familyName = m_currentFamilyName;
    table.alias = HNx::ValueOr(m_sheetToAlias, table.familyName, table.familyName);
    table.isInch = flags & kInch;
    table.isTaper = flags & kTaper;
    table.hasTpi = flags & kTpi;

    // A sheet that became a type had a header, so no rows at all means that it cannot be read any more.
    const int32_t rowCount = m_reader->GetRowCount(table.familyName);
    if (rowCount <= 0)
        return false;

    ThreadTableBuilder builder(table, errors);
    CellTexts cells;
    for (int32_t row = kFirstDataRow; row <= rowCount; ++row)
    {
        cells.clear();
        // If the full width cannot be read, the row is tried again without the two optional
        // columns. If that fails as well, the whole table is given up, not just the row.
        if (!m_reader->ReadRow(table.familyName, row, 1, builder.ColumnCount(), cells) &&
            !m_reader->ReadRow(table.familyName, row, 1, builder.ColumnCount() - kOptionalColumns, cells))
            return false;
        // The first blank row ends the table, and whatever stands below it is ignored.
        if (IsBlankRow(cells))
            break;
        builder.AddRow(cells);
    }
    // Runs once, after the last row has been added. The early returns may leave it out, since
    // `GetTable` erases the table then.
    builder.PurgeConflictingCustomDesignations();
    return true;
}

std::span<const std::unique_ptr<KQxIFxThreadRowInfo>> KQxIFxThreadDatabase::RowsOf(const std::wstring& type,
                                                                                   bool internal)
{
    // The span owns nothing: it views rows of the kept table and must not be used after `Reset`.
    if (const ThreadTable* table = GetTable(type))
        return table->GetRows(internal);
    return {};
}
