#pragma once

#include "kq/Thread/ExcelReader.h"
#include "kq/Thread/FastenerTable.h"
#include "kq/Thread/TableErrors.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxFastenerDatabase.h"
#include "platform/util/HNxString.h"

#include <map>

/// The clearance tables of "Clearance.xlsx", a fastener type to a sheet. It is in the static interface set for as long
/// as it lives. The sheet list is read by the first query, and a type's rows when they are first asked for.
class KQxIFxFastenerDatabase final : public IFxFastenerDatabase, public DMeStaticInterface
{
public:
    KQxIFxFastenerDatabase();
    ~KQxIFxFastenerDatabase() override;

    const HNxGUID& GetInterfaceId() const override;
    DMeInterfaceSet* Interfaces() override;
    const DMeInterfaceSet* Interfaces() const override;

    std::vector<std::wstring> GetFastenerTypes() override;
    std::vector<std::wstring> GetColumn1Values(const std::wstring& type) override;
    std::vector<std::wstring> GetColumn2Values(const std::wstring& type) override;
    IFxIterator<IFxFastenerRowInfo*>* GetRowIterator(const std::wstring& type) override;
    IFxFastenerRowInfo* FindRow(const std::wstring& type, const std::wstring& column1,
                                const std::wstring& column2) override;
    bool HasFolderChanged() const override;
    void Reset() override;

private:
    template <typename Value>
    using Map = std::map<std::wstring, Value, HNx::OrdinalLess>;

    /// Does nothing once it has succeeded.
    void LoadWorkbook();
    void ParseSheetFlags(const std::wstring& sheet, std::wstring_view text, TableErrors& errors);

    /// Null when there is no such type, or when its sheet cannot be read just now.
    const FastenerTable* GetTable(const std::wstring& type);
    bool LoadTable(const std::wstring& type, FastenerTable& table);

    bool m_loaded = false;
    std::vector<std::wstring> m_fastenerTypes;
    Map<FastenerTable> m_tables;

    /// A sheet whose cell A1 was refused has no entry, and counts as metric.
    Map<bool> m_sheetIsInch;
    std::unique_ptr<ExcelReader> m_reader;

    /// The design-data folder at the last `Reset`.
    std::wstring m_folder;
};
