#pragma once

#include "host/properties/SamplePropertySupport.h"
#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "tests/support/HostTest.h"
#include "tests/support/Variants.h"

using namespace KQP;
using enum KQxProperty::EProptyFlag;
using enum KQxPropertyChangeData::EPropertyChangeType;

inline constexpr GUID kForeign("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

/// The properties of a file, opened and read.
class PropertyFile : public KQxPropertyFilenameSupport
{
public:
    explicit PropertyFile(const std::wstring& path, bool forWrite = true) : KQxPropertyFilenameSupport(path, forWrite)
    {
        Manager();
    }

    KQxPropertyManager* operator->() { return Manager(); }
    KQxProperty& operator()(const GUID& fmtid, PROPID id) { return *Manager()->Property(fmtid, id); }
    KQxProperty& operator[](std::wstring_view name) { return *Manager()->Property(kUserDefined, name); }
    KQxPropertySet& Custom() { return *Manager()->PropertySet(kUserDefined); }
};

/// A test with a saved document file, and with an open document that has none.
class PropertyTest : public HostTest
{
protected:
    struct Entry
    {
        PROPID id;
        ScopedVariant value;
        std::wstring name{};
    };

    PropertyTest();

    /// The path of a new document whose properties are saved.
    std::wstring NewFile(std::wstring_view name) const;

    /// These go to the file's storage directly, past the library.
    /// @{
    static void Plant(const std::wstring& path, const GUID& fmtid, const std::vector<Entry>& entries);
    static void SetRelease(const std::wstring& path, int32_t release, int32_t build);
    /// A stored text, or the dump of another value; "absent" or "no set" when there is none.
    static std::wstring Stored(const std::wstring& path, const GUID& fmtid, const PROPSPEC& property,
                               const std::wstring& managerId = {});
    /// @}

    /// The properties by index, as "name=value;".
    static std::wstring Listing(KQxPropertySet& set);
    static FILETIME Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour = 0, uint16_t minute = 0);

    /// Of the open document.
    /// @{
    SamplePropertySupport& Support() const { return SamplePropertySupport::Of(m_document->Rep()); }
    KQxPropertyManager& Root() const { return *Support().Manager(); }
    KQxProperty& Tracked(PROPID id) const { return *Root().Property(kDesignTracking, id); }
    KQxProperty& Title() const { return *Root().Property(kSummary, kTitle); }
    KQxPropertySet& Custom() const { return *Root().PropertySet(kUserDefined); }
    KQxProperty& AddText(std::wstring_view name, std::wstring_view text) const;
    std::vector<KQxPropertyChangeData::EPropertyChangeType> TakeChangeTypes() const;
    /// @}

    std::wstring m_path;
    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
};
