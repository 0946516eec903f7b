#pragma once

#include "kq/Thread/ExcelReader.h"
#include "kq/Thread/TableErrors.h"
#include "kq/Thread/ThreadTable.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxThreadDatabase.h"

#include <span>

/// The thread tables of "Thread.xlsx", a family to a sheet. It is in the static interface set for as long as it lives.
/// The sheet list is read by the first query, and a family's rows when they are first asked for.
class KQxIFxThreadDatabase final : public IFxThreadDatabase, public DMeStaticInterface
{
public:
    KQxIFxThreadDatabase();
    ~KQxIFxThreadDatabase() override;

    const HNxGUID& GetInterfaceId() const override;
    DMeInterfaceSet* Interfaces() override;
    const DMeInterfaceSet* Interfaces() const override;

    std::vector<std::wstring> GetThreadTypes() override;
    std::vector<std::wstring> GetThreadTypesForUse(bool which) override;
    std::vector<std::wstring> GetSizeDesignations(const std::wstring& type, bool internal) override;
    std::vector<std::wstring> GetThreadDesignations(const std::wstring& type, const std::wstring& size,
                                                    bool internal) override;
    std::wstring GetCustomDesignation(const std::wstring& type, const std::wstring& designation) override;
    std::wstring GetDesignationOfCustom(const std::wstring& type, const std::wstring& custom) override;
    std::vector<std::wstring> GetThreadClasses(const std::wstring& type, const std::wstring& designation,
                                               bool internal) override;
    IFxIterator<IFxThreadRowInfo*>* GetRowIterator(const std::wstring& type, bool internal) override;
    IFxThreadRowInfo* FindRow(const std::wstring& type, const std::wstring& designation,
                              const std::wstring& threadClass, bool internal) override;
    std::vector<std::wstring> GetTypeAliases() override;
    std::wstring GetAliasOfType(const std::wstring& type) override;
    std::wstring GetTypeOfAlias(const std::wstring& alias) override;
    bool IsParallelType(const std::wstring& type) override;
    bool IsInchType(const std::wstring& type) override;
    ETypeUsage GetTypeUsage(const std::wstring& type) override;
    bool HasAlias(const std::wstring& type) override;
    bool HasFolderChanged() const override;
    void Reset() override;

    /// The family whose table was last asked for, as the workbook writes it. `Reset` leaves it alone.
    KQ_API const std::wstring& GetCurrentFamilyName() const;

private:
    template <typename Value>
    using Map = std::map<std::wstring, Value, HNx::OrdinalLess>;

    /// Does nothing once it has succeeded.
    void LoadWorkbook();
    void ParseSheetFlags(const std::wstring& sheet, std::wstring_view text, TableErrors& errors);
    void RegisterAlias(const std::wstring& sheet, const std::wstring& aliasCell, TableErrors& errors);

    /// A sheet whose cell A1 was refused, like an unknown one, counts as inch and parallel.
    uint32_t FlagsOf(const std::wstring& sheet) const;

    /// Finds the family in any letter case. Null when there is none, or when its sheet cannot be read just now.
    const ThreadTable* GetTable(const std::wstring& family);

    /// Fills the table from the current family's sheet.
    bool LoadTable(ThreadTable& table, TableErrors& errors);

    /// None when there is no table.
    std::span<const std::unique_ptr<KQxIFxThreadRowInfo>> RowsOf(const std::wstring& type, bool internal);

    bool m_loaded = false;
    std::vector<std::wstring> m_threadTypes;

    /// By upper-cased family name.
    Map<ThreadTable> m_tables;
    std::wstring m_currentFamilyName;
    Map<std::wstring> m_sheetToAlias;
    Map<std::wstring> m_aliasToSheet;
    Map<uint32_t> m_sheetFlags;
    std::unique_ptr<ExcelReader> m_reader;

    /// The design-data folder at the last `Reset`.
    std::wstring m_folder;
};
