#pragma once

#include "platform/com/Variant.h"
#include "platform/storage/PropertyIds.h"

#include <string>
#include <variant>
#include <vector>

class DMePropertyStorage;
class PropertyStore;
struct PropertySetData;

/// Names a stored property by its id or by its entry in the dictionary.
using PROPSPEC = std::variant<PROPID, std::wstring>;

struct STATPROPSTG
{
    PROPID propid = 0;
    VARTYPE vt = VT_EMPTY;
    std::wstring name; ///< Empty without an entry in the dictionary.
};

/// Reads and writes the property sets of a document, or of one nested manager in it. An accessor is positioned on one
/// set at a time; any number may be alive at once, and each sees what the others write. The storage must outlive it.
class KQ_API DMePropertyMgr
{
public:
    enum class Mode
    {
        kRead = 0,
        kChange = 1, ///< Writes, but only to sets that are stored.
        kWrite = 3   ///< A set comes into being at its first write.
    };

    /// Flags of InitPropertySet.
    static constexpr uint32_t kCaseSensitive = 1;

    /// An empty ID selects the document itself. The nil FMTID leaves the accessor on no set.
    DMePropertyMgr(DMePropertyStorage& storage, std::wstring managerId, const HNxGUID& fmtid, Mode mode);
    DMePropertyMgr(DMePropertyStorage& storage, const HNxGUID& fmtid, Mode mode)
        : DMePropertyMgr(storage, {}, fmtid, mode)
    {}

    static constexpr HNxGUID SummaryInformationFMTID() { return HNxGUID("3D38DE39-0588-4C14-BB37-18F4D5DD31C7"); }
    static constexpr HNxGUID DocumentSummaryInformationFMTID()
    {
        return HNxGUID("8CF58000-DA66-4AE6-8FF0-7B58406FB049");
    }
    static constexpr HNxGUID UserDefinedPropertiesFMTID() { return HNxGUID("9929ADB8-6407-413E-B3DC-CB9AD2F564B7"); }
    static constexpr HNxGUID DesignTrackingPropertiesFMTID() { return HNxGUID("32853F0F-3444-11D1-9E93-0060B03C1CA6"); }
    static constexpr HNxGUID DesignTrackingControlFMTID() { return HNxGUID("D861FB30-3136-11D1-9E92-0060B03C1CA6"); }
    static constexpr HNxGUID PrivateModelInformationFMTID() { return HNxGUID("BB586990-AF3E-11D3-95A9-00A0C9B6E37A"); }
    static constexpr HNxGUID ContentLibraryPropertiesFMTID() { return HNxGUID("B9600981-DEE8-4547-8D7C-E525B3A1727A"); }
    static constexpr HNxGUID DrawingSheetFormatsPropertiesFMTID()
    {
        return HNxGUID("F73AD5E7-C24C-44F0-B277-0F9A5AA3C35B");
    }

    /// Positions the accessor. This is when it notices what another writer has saved.
    /// @return whether it succeeded.
    bool InitPropertySet(const HNxGUID& fmtid, uint32_t flags = 0);
    /// The sets of older releases are stored as those of today are.
    bool InitPropertySetForMigration(const HNxGUID& fmtid, uint32_t flags = 0) { return InitPropertySet(fmtid, flags); }

    const HNxGUID& FmTid() const { return m_fmtid; }
    bool Succeeded() const { return m_lastError >= 0; }
    /// The result of the positioning: `STG_E_FILENOTFOUND` when the set is not stored and the mode makes none.
    HRESULT LastError() const { return m_lastError; }

    /// True for a damaged set too.
    bool ExistsOnDisk(const HNxGUID& fmtid) const;

    /// `S_FALSE`, and an empty value, when the set does not have the property.
    HRESULT ReadProperty(const PROPSPEC& property, ScopedVariant& value) const;

    /// A name that the dictionary lacks is entered with a new id.
    HRESULT WriteProperty(const PROPSPEC& property, const PROPVARIANT& value);
    HRESULT WriteProperty(PROPID id, std::wstring_view text);
    HRESULT WritePropertyName(PROPID id, std::wstring_view name);

    /// The name goes with the value. Deleting what is absent succeeds.
    HRESULT DeleteProperty(PROPID id);
    HRESULT DeletePropertySet();

    /// The properties of the set as they are now, by rising id.
    HRESULT GetEnumerator(std::vector<STATPROPSTG>& properties) const;
    /// The sets that are stored. The accessor need not be positioned.
    HRESULT GetStorageEnumerator(std::vector<HNxGUID>& fmtids) const;

private:
    HRESULT Position();
    HRESULT FindSet(std::string_view call, const PropertySetData*& set) const;
    HRESULT CheckWritable(std::string_view call) const;
    HRESULT EditSet(std::string_view call, PropertySetData*& set);

    PropertyStore& m_store;
    bool m_mayWrite;
    std::wstring m_managerId;
    Mode m_mode;
    HNxGUID m_fmtid;
    uint32_t m_flags = 0;
    HRESULT m_lastError = S_OK;
};
