#pragma once

#include "kq/properties/KQxPropVariant.h"
#include "kq/properties/KQxPropertyState.h"
#include "platform/os/Icon.h"

class DMePropertyMgr;
class KQxPropertySet;

/// Bytes that somebody else owns.
struct KQxBLOB
{
    uint32_t size = 0;
    const uint8_t* data = nullptr;
};

/// One property of a document. It has the original value, which the document itself holds, and may have an override
/// on top of that. The value is read from storage when it is first needed.
///
/// A getter without a selector prefers the override; a setter without one sets the original. GUID properties have no
/// override, whatever the selector says. A change marks the property Modified, renews the revision GUID of its set
/// and is reported to the support.
class KQ_API KQxProperty : public KQxPropertyState
{
public:
    /// Every value but 0 selects the override.
    enum EProptyFlag : int32_t
    {
        kOriginal = 0,
        kOverride = 1
    };

    KQxProperty(const KQxProperty&) = delete;
    KQxProperty& operator=(const KQxProperty&) = delete;
    ~KQxProperty() override;

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;
    void OnStateChange() override;
    KQxPropertyManager* PropertyManager() const override;

    const KQxPropertyType* PropertyType() const { return m_type; }
    KQxPropertySet* PropertySet() const { return m_set; }
    PROPID PropID() const { return m_type->PropID(); }
    const std::wstring& InternalName() const { return m_type->InternalName(); }
    const std::wstring& Name() const { return m_type->Name(); }
    bool OwnedPropertyType() const { return m_type->OwnedPropertyType(); }
    bool Cached() const { return m_type->Cached(); }
    bool Volatile() const { return m_type->Volatile(); }
    bool TextualGet() const { return m_type->TextualGet(); }
    bool TextualSet() const { return m_type->TextualSet(); }
    bool Matches(const GUID& fmtid, PROPID id) const;

    /// A predefined property keeps its names, which all documents share.
    /// @{
    void InternalName(std::wstring name);
    void Name(std::wstring name);
    /// @}

    /// That of the type, and that of the selected value, which may differ.
    /// @{
    eKQxPropertyType PropertyValueType() const { return m_type->PropertyValueType(); }
    eKQxPropertyType PropertyValueType(EProptyFlag selector) const { return Current(selector).PropertyValueType(); }
    /// @}

    bool HasOverride() const;
    /// Whether the original is null, and so is the override if there is one.
    bool IsNull() const;
    bool IsOriginalNull() const { return Current(kOriginal).IsNull(); }
    bool IsOverrideNull() const;
    /// Whether both values are equal and, for custom properties, both names.
    bool IsEqual(const KQxProperty* other) const;

    /// Whether the property belongs to a wrapper manager.
    bool IsWrappedProperty() const;
    /// The root's property that a wrapper's stands for, and the active wrapper's that stands for this one; or null.
    /// @{
    KQxProperty* FindRemoteProperty() const;
    KQxProperty* FindWrappedProperty() const;
    /// @}

    /// False when the selected value is of another kind. A picture or a blob is lent until the property changes.
    /// @{
    bool RawDataStringGet(std::wstring& text, EProptyFlag selector) const;
    bool RawDataStringGet(std::wstring& text) const { return RawDataStringGet(text, Preferred()); }
    bool GetRawDataInt(int32_t& value, EProptyFlag selector) const;
    bool GetRawDataDouble(double& value, EProptyFlag selector) const;
    bool GetRawDataBool(bool& value, EProptyFlag selector) const;
    bool GetRawDataFileTime(FILETIME& value, EProptyFlag selector) const;
    bool GetRawDataCurrency(CY& value, EProptyFlag selector) const;
    bool GetRawDataClsid(GUID& value) const;
    bool GetRawDataClipData(CLIPDATA& value, EProptyFlag selector) const;
    bool GetRawDataBlob(KQxBLOB& value, EProptyFlag selector) const;
    /// @}

    /// Zero when the value is of another kind.
    /// @{
    int32_t RawDataInt() const { return ValueOrZero(&KQxProperty::GetRawDataInt); }
    double RawDataDouble() const { return ValueOrZero(&KQxProperty::GetRawDataDouble); }
    bool RawDataBool() const { return ValueOrZero(&KQxProperty::GetRawDataBool); }
    FILETIME RawDataFileTime() const { return ValueOrZero(&KQxProperty::GetRawDataFileTime); }
    CY RawDataCurrency() const { return ValueOrZero(&KQxProperty::GetRawDataCurrency); }
    GUID RawDataClsid() const;
    CLIPDATA RawDataClipData() const { return ValueOrZero(&KQxProperty::GetRawDataClipData); }
    KQxBLOB RawDataBlob() const { return ValueOrZero(&KQxProperty::GetRawDataBlob); }
    /// @}

    /// These do nothing to a value of another kind. A new override is of the original's kind.
    /// @{
    void SetRawDataInt(int32_t value, EProptyFlag selector);
    void SetRawDataDouble(double value, EProptyFlag selector);
    void SetRawDataBool(bool value, EProptyFlag selector);
    void SetRawDataFileTime(FILETIME value, EProptyFlag selector);
    void SetRawDataCurrency(CY value, EProptyFlag selector);
    void RawDataInt(int32_t value) { SetRawDataInt(value, kOriginal); }
    void RawDataDouble(double value) { SetRawDataDouble(value, kOriginal); }
    void RawDataBool(bool value) { SetRawDataBool(value, kOriginal); }
    void RawDataFileTime(FILETIME value) { SetRawDataFileTime(value, kOriginal); }
    void RawDataCurrency(CY value) { SetRawDataCurrency(value, kOriginal); }
    /// Today's local date; with the older date behaviour, this moment in UTC.
    void SetToNow(EProptyFlag selector = kOriginal);
    /// @}

    /// Likewise, but these neither renew the revision nor report the change.
    /// @{
    void SetRawDataClipData(const CLIPDATA& value, EProptyFlag selector);
    void SetRawDataBlob(const KQxBLOB& value, EProptyFlag selector);
    void RawDataClipData(const CLIPDATA& value) { SetRawDataClipData(value, kOriginal); }
    void RawDataBlob(const KQxBLOB& value) { SetRawDataBlob(value, kOriginal); }
    /// @}

    /// Empties a value of another kind.
    void RawDataStringSet(std::wstring_view text, EProptyFlag selector = kOriginal);

    /// The original becomes a GUID, whatever it was.
    /// @{
    void SetRawDataClsid(const GUID& value);
    void RawDataClsid(const GUID& value) { SetRawDataClsid(value); }
    /// A new one, of which only the document's support is told.
    void RevGuid();
    /// @}

    /// The value, or the result of a formula. Valid until the next call on the property.
    /// @{
    const PROPVARIANT& PropVariant(EProptyFlag selector) const;
    const PROPVARIANT& PropVariant() const { return PropVariant(Preferred()); }
    /// @}
    /// The value keeps its kind: ask PropVariantCompatible first.
    void PropVariant(const PROPVARIANT& value, EProptyFlag selector = kOriginal);
    bool PropVariantCompatible(const PROPVARIANT& value, EProptyFlag selector = kOriginal) const;
    static bool PropVariantSupported(const PROPVARIANT& value);

    /// The value takes the new kind, and so does the type of a custom property.
    /// @{
    void ChangeTypeAndValue(const PROPVARIANT& value, EProptyFlag selector = kOriginal);
    void ChangeTypeAndValue(eKQxPropertyType valueType, std::wstring_view text, EProptyFlag selector = kOriginal);
    /// @}

    /// The value as text, with a formula left as it was written. False when there is no such value.
    /// @{
    bool Formula(std::wstring& text, EProptyFlag selector) const;
    std::wstring Formula() const;
    /// @}

    /// The value as text, with a formula evaluated.
    /// @{
    bool GetValue(std::wstring& text, EProptyFlag selector) const;
    std::wstring Value() const;
    /// @}

    /// Reads the text as a value of the present kind. Unless TextualSet is true, the value is lost to a placeholder.
    /// @{
    void SetValue(std::wstring_view text, EProptyFlag selector);
    void Value(std::wstring_view text) { SetValue(text, kOriginal); }
    /// @}

    /// Copies another property's value with its kind. Copying an override that is not there drops this one's.
    /// @{
    void Value(const KQxProperty* other, EProptyFlag to, EProptyFlag from);
    void Value(const KQxProperty* other, EProptyFlag selector) { Value(other, selector, selector); }
    void Value(const KQxProperty* other, bool withOverride);
    /// @}

    /// Drops the override for `kOverride`; for any other selector, empties the original and marks it for deletion.
    void Clear(EProptyFlag selector);
    void Clear();

    /// A wrapper's lookups pass over a marked property. Setting a value does not take the mark away.
    /// @{
    bool MarkedForDelete() const { return m_markedForDelete; }
    void ClearMarkedForDelete() { m_markedForDelete = false; }
    /// @}

    /// The icon in a picture property, which the caller destroys; null when there is none or it is damaged.
    HICON CreateIcon() const;
    void StoreIcon(HICON icon);

    /// With MORVELIN_USECUSTOMDATE set, every date is shown as one fixed text from the preferences. Both are read once,
    /// and again after a reset, which unloading the library makes too.
    /// @{
    static bool UseMorvelinDateString();
    static std::wstring GetMorvelinDateString();
    static void ResetMorvelinDateString();
    /// @}

    /// One line for a diagnostic dump.
    /// @{
    static std::wstring DumpVariant(const PROPVARIANT& value);
    static std::wstring DumpVariant(const KQxPropVariant& value) { return DumpVariant(value.Get()); }
    /// @}

    /// The switches that the scope guards turn.
    /// @{
    bool GuidRevEnabled() const { return m_guidRevEnabled; }
    void EnableGuidRev(bool enable) { m_guidRevEnabled = enable; }
    bool ValueChangeNotifyEnabled() const { return m_valueChangeNotify; }
    void EnableValueChangeNotify(bool enable) { m_valueChangeNotify = enable; }
    /// @}

private:
    friend class KQxPropertyDelayValueChangeNotify;
    friend class KQxPropertyManager;
    friend class KQxPropertySet;
    friend class KQxPropertyTemporaryChange;

    /// An owned type passes to the property.
    KQxProperty(const KQxPropertyType* type, KQxPropertySet* set);
    KQxProperty(std::unique_ptr<KQxPropertyType> type, KQxPropertySet* set);

    template <class T>
    T ValueOrZero(bool (KQxProperty::*get)(T&, EProptyFlag) const) const
    {
        T value{};
        (this->*get)(value, Preferred());
        return value;
    }

    EProptyFlag Preferred() const { return HasOverride() ? kOverride : kOriginal; }
    bool SelectsOverride(EProptyFlag selector) const;
    const KQxPropVariant& Selected(EProptyFlag selector) const;
    /// The selected value, once it has been brought in.
    const KQxPropVariant& Current(EProptyFlag selector) const;
    /// The kind that ForWriting would give, without making an override.
    VARTYPE KindForWriting(EProptyFlag selector);
    KQxPropVariant& ForWriting(EProptyFlag selector);
    void PrepareToWrite();
    bool HoldsNull() const;

    template <class T>
    bool GetScalar(T& value, EProptyFlag selector, VARTYPE kind, T PROPVARIANT::*member) const;
    void SetScalar(const PROPVARIANT& value, EProptyFlag selector);
    void SetBulk(const PROPVARIANT& value, EProptyFlag selector, bool isHeldAlready);
    void ParseValue(std::wstring_view text, EProptyFlag selector);
    void SetPlaceholder(std::wstring_view text, EProptyFlag selector);
    /// @return whether the value had another type.
    bool ChangeType(KQxPropVariant& holder, eKQxPropertyType valueType);
    void DropOverride();
    KQxProperty* CounterpartIn(KQxPropertySet* set) const;
    std::wstring Evaluate(std::wstring text) const;

    /// Tells the set when the property has been deleted or revived.
    void UpdateListing();
    void ValueChanged(bool typeChanged = false);
    void NameChanged();
    void UpdateGuid();
    void OnPropertyChanged(bool typeChanged);

    bool NeedsRead() const;
    void ReadNonCachedData() const;
    HRESULT Read(DMePropertyMgr& accessor, bool migrating, bool deferNonCached);
    HRESULT ReadForMigration(DMePropertyMgr& accessor, PROPID id) { return _read(accessor, id); }
    HRESULT _read(DMePropertyMgr& accessor, PROPID id);
    HRESULT ReadStoredValue(DMePropertyMgr& accessor, PROPID id, ScopedVariant& value) const;
    void TakeStoredOriginal(ScopedVariant stored);
    void TakeStoredOverride(const PROPVARIANT& stored);
    HRESULT ReReadClsid(DMePropertyMgr& accessor, GUID& value) const;
    HRESULT Write(DMePropertyMgr& accessor);
    ScopedVariant ValueToStore();
    HRESULT RemoveFromStorage(DMePropertyMgr& accessor);
    void SetClean() { SetStateClean(); }
    /// Empties a wrapper's property that its own storage does not hold, without any of the effects of a change.
    void HideUnlessStored();

    bool Read() const { return m_read; }
    void Read(bool read) { m_read = read; }
    /// Whether the value is in storage.
    bool ReallyRead() const { return m_reallyRead; }

    KQxPropVariant m_original;
    KQxPropVariant m_override; ///< Of no kind while there is no override.
    mutable KQxPropVariant m_evaluated{PT_String};
    /// A stored original that the holder cannot take. It is stored back as it is until the original is set.
    ScopedVariant m_foreignValue;
    const KQxPropertyType* m_type;
    std::unique_ptr<KQxPropertyType> m_ownedType;
    KQxPropertySet* m_set;
    bool m_guidRevEnabled = true;
    bool m_valueChangeNotify = true;
    bool m_read = false;
    bool m_reallyRead = false;
    bool m_markedForDelete = false;
    bool m_isListedAsDeleted = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxProperty*);
