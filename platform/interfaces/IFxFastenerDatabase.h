#pragma once

#include "platform/interfaces/IFxFastenerRowInfo.h"
#include "platform/interfaces/IFxInterface.h"
#include "platform/interfaces/IFxIterator.h"

#include <string>
#include <vector>

class DMeInterfaceSet;

inline constexpr HNxGUID HNxGuidForIFxFastenerDatabase("B6C5FF03-494F-46BE-9956-B4A5BD46E5D9");

/// The clearance tables, which the library offers the host. A fastener type is a sheet of the clearance workbook. Every
/// text must match exactly. What is not found gives an empty answer, and what is wrong with the workbook goes to
/// IFxErrorNotice.
class KQ_API IFxFastenerDatabase : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxFastenerDatabase;

    virtual const HNxGUID& GetInterfaceId() const = 0;

    /// The set that the database is offered in.
    virtual DMeInterfaceSet* Interfaces() = 0;
    virtual const DMeInterfaceSet* Interfaces() const = 0;

    /// By the sheets' order numbers.
    virtual std::vector<std::wstring> GetFastenerTypes() = 0;

    /// Without repeats, in ordinal order: "10" comes before "8".
    virtual std::vector<std::wstring> GetColumn1Values(const std::wstring& type) = 0;
    virtual std::vector<std::wstring> GetColumn2Values(const std::wstring& type) = 0;

    /// Never null. The caller deletes it and the rows that it gives, and uses none of them after Reset.
    virtual IFxIterator<IFxFastenerRowInfo*>* GetRowIterator(const std::wstring& type) = 0;

    /// The first row with these keys, or null. The caller deletes it.
    virtual IFxFastenerRowInfo* FindRow(const std::wstring& type, const std::wstring& column1,
                                        const std::wstring& column2) = 0;

    /// Whether the design-data folder is another than at the last Reset. Before the first, whether there is one.
    virtual bool HasFolderChanged() const = 0;

    /// Forgets all that was read.
    virtual void Reset() = 0;
};
