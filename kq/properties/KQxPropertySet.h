#pragma once

#include "kq/properties/KQxPropertyList.h"
#include "kq/properties/KQxPropertyTypeSet.h"

#include <unordered_set>

class DMePropertyStorage;
struct STATPROPSTG;

/// One property set of a manager. Its properties are made and read when the first of them is asked for, and stay valid
/// until they are removed or the set is reordered. A wrapper manager's set sees through to the root's, its remote set.
///
/// Names are compared without regard to case unless the type set says otherwise. A lookup that fails answers null.
class KQ_API KQxPropertySet : public KQxPropertyState
{
public:
    KQxPropertySet(const KQxPropertySet&) = delete;
    KQxPropertySet& operator=(const KQxPropertySet&) = delete;
    ~KQxPropertySet() override;

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;
    void OnStateChange() override;
    KQxPropertyManager* PropertyManager() const override { return m_manager; }

    const KQxPropertyTypeSet* PropertyTypeSet() const { return m_typeSet; }
    const GUID& FmTid() const { return m_typeSet->FmTid(); }
    const std::wstring& InternalName() const { return m_typeSet->InternalName(); }
    bool CustomPropertyTypeSet() const { return m_typeSet->CustomPropertyTypeSet(); }
    bool OwnedPropertyTypeSet() const { return m_typeSet->OwnedPropertyTypeSet(); }
    bool CanCreateCustomProperties() const { return CustomPropertyTypeSet() || OwnedPropertyTypeSet(); }
    static GUID NillClsid() { return {}; }

    /// Whether the set belongs to a wrapper manager.
    bool IsWrappedSet() const;
    KQxPropertySet* FindRemoteSet() const;
    /// The active wrapper manager's set that stands for this one.
    KQxPropertySet* FindWrappedSet() const;

    /// The remote set answers for a property that this one lacks or has marked for deletion.
    /// @{
    KQxProperty* Property(std::wstring_view internalName);
    KQxProperty* Property(PROPID id);
    KQxProperty* Property(const KQxPropertyType* type);
    /// @}

    /// In this set only.
    /// @{
    KQxProperty* RawProperty(std::wstring_view internalName);
    KQxProperty* RawProperty(PROPID id);
    KQxProperty* RawProperty(const KQxPropertyType* type);
    /// The last property of that display name.
    KQxProperty* PropertyExists(std::wstring_view name, bool includeDeleted);
    std::vector<KQxProperty*> RawProperties();
    /// @}

    /// With a remote set: its properties, each replaced by this set's own if it has one, and then this set's extra
    /// ones.
    /// @{
    size_t Properties();
    KQxProperty* PropertyByIndex(size_t index);
    std::vector<KQxProperty*> AllProperties();
    /// @}

    /// Appends a property of a predefined type. Null when there is no such type.
    /// @{
    KQxProperty* CreateProperty(PROPID id) { return CreateProperty(m_typeSet->PropertyType(id)); }
    KQxProperty* CreateProperty(const KQxPropertyType* type);
    /// @}

    /// Appends a custom property, even when the name is taken. The name "+a+b" gives the internal name "a" and the
    /// display name "b". The id 0, like any other that a property cannot have, stands for the next free one.
    /// @{
    KQxProperty* CreateCustomProperty(std::wstring_view name, const PROPVARIANT& value);
    KQxProperty* CreateCustomProperty(PROPID id, std::wstring_view name, const PROPVARIANT& value);
    KQxProperty* CreateCustomProperty(eKQxPropertyType valueType, std::wstring_view name, std::wstring_view text);
    /// The copy keeps the source's id when that is free.
    KQxProperty* CreateCustomProperty(const KQxProperty* source, bool withOverride);
    /// @}

    /// Gives the matching property the source's value, or appends a copy when none matches.
    KQxProperty* CopyPropertyFrom(const KQxProperty* source, bool byName, bool withOverride);
    void CopyFrom(KQxPropertySet* source, bool withOverride);

    /// The order is stored as rising ids, so these replace every property by a copy with a new id. The properties
    /// before `start` keep their places. False, changing nothing, for a set that cannot have custom properties.
    /// @{
    bool SortByName(size_t start);
    /// A property that is its own reference goes to the end. Also false when a name is not found.
    bool Reorder(std::wstring_view internalName, std::wstring_view reference, bool after, size_t start);
    /// @}

    /// A property that was never stored is destroyed at once, any other by the cleaning after the next save.
    void Remove(KQxProperty* property);

    // A host has no use for the public members from here on: they serve the manager, the migrations and the file-name
    // support.

    void CreateProperties(bool suspendStateChanges);
    void MakePropertiesAvailable();
    bool PropertiesAvailable() const;
    bool NeedsRead() const { return m_needsRead; }
    void NeedsRead(bool needsRead) { m_needsRead = needsRead; }
    bool Read() const { return m_read; }
    void Read(bool read) { m_read = read; }
    /// Whether the set could not be read, so that it may have more in storage than it shows.
    bool ReadFailed() const { return m_readFailed; }
    bool IsOnDisk();

    /// Each reads what it can and answers the first failure.
    /// @{
    HRESULT Read(DMePropertyMgr& accessor, bool migrating);
    HRESULT ReadForMigration(DMePropertyStorage& storage, const GUID& oldFmtid);
    HRESULT ReadCustomForMigration(DMePropertyStorage& storage, const GUID& oldFmtid);
    /// @}

    /// Stops at the first failure. A set that the storage does not hold yet is named there once it stores anything.
    HRESULT Write(DMePropertyMgr& accessor);
    /// Has the next write store everything.
    void SetDirty();
    void SetClean();

    /// Whether the stored revision is still the one that this set last saw.
    bool CheckRevisionInfo();
    void StoreRevisionInfo() { m_persistedRevision = ReadRevisionClsid(true); }

private:
    friend class KQxProperty;
    friend class KQxPropertyManager;

    KQxPropertySet(KQxPropertyManager* manager, const KQxPropertyTypeSet* typeSet);
    KQxPropertySet(KQxPropertyManager* manager, std::unique_ptr<KQxPropertyTypeSet> typeSet);

    template <class Key>
    KQxProperty* FindHereOrRemote(Key key);
    KQxProperty* StandInFor(KQxProperty* remoteProperty);
    std::vector<KQxProperty*> WrappedCustomProperties(KQxPropertySet& remote);
    KQxProperty* FindExactly(std::wstring_view internalName);

    KQxProperty* _createProperty(KQxProperty* property);
    KQxProperty* _createCustomProperty(eKQxPropertyType valueType, std::wstring_view name, PROPID id);
    KQxProperty* _createCustomProperty(eKQxPropertyType valueType, std::wstring internalName, std::wstring name,
                                       PROPID id);
    template <class SetValue>
    KQxProperty* Introduce(KQxProperty* property, SetValue setValue);
    KQxProperty* AppendCopy(const KQxProperty& source, PROPID id, bool withOverride);
    PROPID NewId();
    void TakeId(PROPID id);
    void RenewStoredOrder(const std::vector<KQxProperty*>& order);

    void ReadOnFirstUse();
    HRESULT ReadProperties(DMePropertyMgr& accessor, bool migrating);
    HRESULT ReadCustomProperties(DMePropertyMgr& accessor, bool fromOtherSet);
    HRESULT ReadCustomProperty(DMePropertyMgr& accessor, const STATPROPSTG& entry, bool idIsTaken);
    HRESULT FinishRead(HRESULT result);
    HRESULT ReadNonCachedData(KQxProperty& property);
    void ReadFromVersionRecord(KQxProperty& property);
    void MigrateDatesOnce();
    HRESULT WriteName(DMePropertyMgr& accessor);
    HRESULT WriteProperty(DMePropertyMgr& accessor, KQxProperty& property);

    KQxProperty* FindRevisionProperty(const KQxPropertyType* type);
    void FindPropertyAndUpdateGuidWithIt(const KQxPropertyType* revisionType);
    GUID ReadRevisionClsid(bool reread);
    HRESULT ReReadClsid(const KQxProperty& property, GUID& value);

    void OnPropertyAdded(const KQxProperty* property);
    void OnPropertyChanged(const KQxProperty* property, bool typeChanged);
    void OnPropertyRemoved(const std::wstring& internalName);

    const KQxPropertyTypeSet* m_typeSet;
    std::unique_ptr<KQxPropertyTypeSet> m_ownedTypeSet;
    KQxPropertyManager* m_manager;
    KQxPropertyList m_properties;
    PROPID m_nextId = PID_FIRST_USABLE;      ///< The next new id is the one after this.
    std::unordered_set<PROPID> m_takenIds;   ///< Of every property that the set has had, and of every stored entry.
    std::unordered_set<PROPID> m_unnamedIds; ///< Of stored entries that have no name, and so no property.
    GUID m_persistedRevision;
    bool m_read = false;
    bool m_readFailed = false;
    bool m_needsRead = false;
    bool m_propertiesCreated = false;
    bool m_dateMigrationDone = false;
    bool m_makingPropertiesAvailable = false;
    bool m_hasHiddenUnstored = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxPropertySet*);
