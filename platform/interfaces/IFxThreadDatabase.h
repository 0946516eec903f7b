#pragma once

#include "platform/interfaces/IFxInterface.h"
#include "platform/interfaces/IFxIterator.h"
#include "platform/interfaces/IFxThreadRowInfo.h"

#include <string>
#include <vector>

class DMeInterfaceSet;

inline constexpr HNxGUID HNxGuidForIFxThreadDatabase("EB45397C-E9EC-4A06-8CDB-6C7FE7AF4CC3");

/// The thread tables, which the library offers the host. A thread type, or family, is a sheet of the thread workbook.
/// The queries of rows and designations find a type in any letter case; every other text must match exactly. What is
/// not found gives an empty answer, and what is wrong with the workbook goes to IFxErrorNotice.
class KQ_API IFxThreadDatabase : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxThreadDatabase;

    /// A sheet can restrict itself to one of the host's two uses of threads by a letter in cell A1.
    enum class ETypeUsage : int32_t
    {
        kMarkedN = 0,
        kMarkedX = 1,
        kUnrestricted = 2
    };

    virtual const HNxGUID& GetInterfaceId() const = 0;

    /// The set that the database is offered in.
    virtual DMeInterfaceSet* Interfaces() = 0;
    virtual const DMeInterfaceSet* Interfaces() const = 0;

    /// By the sheets' order numbers.
    virtual std::vector<std::wstring> GetThreadTypes() = 0;

    /// Leaves out the types marked "X" for true and those marked "N" for false, and any whose cell A1 makes no sense.
    virtual std::vector<std::wstring> GetThreadTypesForUse(bool which) = 0;

    /// These lists are in the order of the rows, without repeats.
    virtual std::vector<std::wstring> GetSizeDesignations(const std::wstring& type, bool internal) = 0;
    virtual std::vector<std::wstring> GetThreadDesignations(const std::wstring& type, const std::wstring& size,
                                                            bool internal) = 0;

    /// Both answer the text itself when the table does not map it, and an empty one when there is no table.
    virtual std::wstring GetCustomDesignation(const std::wstring& type, const std::wstring& designation) = 0;
    virtual std::wstring GetDesignationOfCustom(const std::wstring& type, const std::wstring& custom) = 0;

    virtual std::vector<std::wstring> GetThreadClasses(const std::wstring& type, const std::wstring& designation,
                                                       bool internal) = 0;

    /// Never null. The caller deletes it and the rows that it gives, and uses none of them after Reset.
    virtual IFxIterator<IFxThreadRowInfo*>* GetRowIterator(const std::wstring& type, bool internal) = 0;

    /// The first row with that designation and class, both trimmed first, or null. The caller deletes it.
    virtual IFxThreadRowInfo* FindRow(const std::wstring& type, const std::wstring& designation,
                                      const std::wstring& threadClass, bool internal) = 0;

    virtual std::vector<std::wstring> GetTypeAliases() = 0;
    virtual std::wstring GetAliasOfType(const std::wstring& type) = 0;
    virtual std::wstring GetTypeOfAlias(const std::wstring& alias) = 0;

    /// An unknown type counts as parallel, inch and unrestricted.
    virtual bool IsParallelType(const std::wstring& type) = 0;
    virtual bool IsInchType(const std::wstring& type) = 0;
    virtual ETypeUsage GetTypeUsage(const std::wstring& type) = 0;

    /// A type is its own alias unless its sheet names another, so this is false only where that alias was taken.
    virtual bool HasAlias(const std::wstring& type) = 0;

    /// Whether the design-data folder is another than at the last Reset. Before the first, whether there is one.
    virtual bool HasFolderChanged() const = 0;

    /// Forgets all that was read.
    virtual void Reset() = 0;
};
