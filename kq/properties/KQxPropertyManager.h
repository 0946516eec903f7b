#pragma once

#include "kq/properties/KQxPropertyChangeData.h"
#include "kq/properties/KQxPropertySet.h"
#include "kq/properties/KQxVirtualComponentList.h"
#include "platform/storage/DMePropertyMgr.h"
#include "platform/util/HNxString.h"

class IStorage;
class KQxPropertySupport;

/// All the properties of a document, or of one nested component of it.
///
/// The document's own manager is the root, with the empty ID. It owns the nested ones, which go no deeper: virtual
/// components, whose IDs are numbers; override managers, "P" and the ID of the remote manager whose values they
/// override; and wrapper managers, "PWRAPP...", which present the root to a level of detail.
///
/// A host makes a root, calls CreateProperties and Initialize, and to save calls Write and then SetClean.
class KQ_API KQxPropertyManager : public KQxPropertyState
{
public:
    enum class PropertyManagerType : int32_t
    {
        DefaultPropertyManager = 0,
        VirtualComponent = 1, ///< Override managers too.
        WrapperManager = 2
    };

    /// Lets the manager have an accessor for the length of a scope, unless it has one already.
    class KQ_API EnsureDMePropMgr
    {
    public:
        EnsureDMePropMgr(KQxPropertyManager* manager, const GUID& fmtid, DMePropertyMgr::Mode mode);
        EnsureDMePropMgr(const EnsureDMePropMgr&) = delete;
        EnsureDMePropMgr& operator=(const EnsureDMePropMgr&) = delete;
        ~EnsureDMePropMgr();

        DMePropertyMgr& operator*() const { return *m_manager->m_accessor; }
        DMePropertyMgr* operator->() const { return m_manager->m_accessor.get(); }

    private:
        KQxPropertyManager* m_manager;
        bool m_made;
    };

    /// Also moves the accessor to a set for reading, and back at the end.
    class PositionedAccessor : public EnsureDMePropMgr
    {
    public:
        PositionedAccessor(KQxPropertyManager* manager, const GUID& fmtid);
        ~PositionedAccessor();

    private:
        GUID m_previous;
    };

    /// A root. The support must outlive it.
    explicit KQxPropertyManager(KQxPropertySupport* support);
    KQxPropertyManager(const KQxPropertyManager&) = delete;
    KQxPropertyManager& operator=(const KQxPropertyManager&) = delete;
    ~KQxPropertyManager() override;

    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;
    void OnStateChange() override;
    KQxPropertyManager* PropertyManager() const override { return const_cast<KQxPropertyManager*>(this); }

    const std::wstring& GetID() const { return m_id; }
    const std::wstring& GetIdONK() const { return m_id; }
    KQxPropertyManager* GetParent() const { return m_parent; }
    KQxPropertySupport* PropertySupport() const { return m_support; }
    /// There must be a support.
    DMePropertyStorage& GetPropertyStorage() const;
    IStorage* GetIStorage() const;

    bool IsDefaultManager() const { return m_id.empty(); }
    bool IsVirtualComponentManager() const { return m_type == PropertyManagerType::VirtualComponent; }
    bool IsWrappedManager() const { return m_type == PropertyManagerType::WrapperManager; }
    /// True for a wrapper too.
    bool IsOverridesManager() const { return m_id.starts_with(L'P'); }
    bool IsDeleted() const { return m_diskState & kDeletedFromDisk; }
    bool HasNestedPropertyManager() const { return !m_nested.empty(); }

    /// Flags that the host keeps here. The library does not look at them.
    /// @{
    bool SupportPropertyOverride() const { return m_supportPropertyOverride; }
    void SupportPropertyOverride(bool supported) { m_supportPropertyOverride = supported; }
    bool PropertyReadOnly() const { return m_propertyReadOnly; }
    void PropertyReadOnly(bool readOnly) { m_propertyReadOnly = readOnly; }
    bool IsPlurimodFile() const { return m_isPlurimodFile; }
    void IsPlurimodFile(bool imported) { m_isPlurimodFile = imported; }
    /// @}

    /// The switches that the scope guards turn.
    /// @{
    bool DirtyTheDatabase() const { return m_dirtyTheDatabase; }
    void DirtyTheDatabase(bool dirty) { m_dirtyTheDatabase = dirty; }
    bool DoStateChanges() const { return m_doStateChanges; }
    void DoStateChanges(bool record) { m_doStateChanges = record; }
    bool RevingEnabled() const { return m_revingEnabled; }
    void EnableReving(bool enable) { m_revingEnabled = enable; }
    /// @}

    /// Whether a set is read on first use, rather than by Initialize. To be chosen before CreateProperties.
    /// @{
    bool DeferPropertyCreation() const { return m_deferPropertyCreation; }
    void DeferPropertyCreation(bool defer) { m_deferPropertyCreation = defer; }
    /// @}

    static std::wstring GetWrapperID();
    static std::wstring GenerateWrapperManagerName(const GUID& representation);
    /// The ID of the manager that overrides another. Empty for an empty text and for one with a colon.
    /// @{
    static std::wstring GetPathID(std::wstring_view id);
    static std::wstring GetPathID(uint32_t number);
    /// @}
    static std::wstring IdFromONK(std::wstring_view key) { return std::wstring(key); }
    /// The ID of the overridden manager; empty unless this one overrides.
    std::wstring GetOverrideManagerInstanceID() const;
    KQxPropertyManager* GetRemoteManager() const;

    /// Only the root answers these. The empty ID names the root itself, and a deleted manager is not found.
    /// @{
    /// Makes the manager when there is none. In the place of a deleted one it begins empty.
    KQxPropertyManager* GetPropertyManager(const std::wstring& id);
    KQxPropertyManager* FindPropertyManager(std::wstring_view id);
    /// The override manager of that number.
    KQxPropertyManager* FindPropertyManager(uint32_t number) { return FindPropertyManager(GetPathID(number)); }
    /// The wrapper of the document's active level of detail, made on first use. Null for a document that has no
    /// wrappers.
    KQxPropertyManager* GetActiveWrapperManager();
    /// Answers "0" until there has been a nested manager.
    std::wstring GetNextUnusedID();
    bool GetVirtualComponentIDs(std::vector<std::wstring>& ids) const;
    /// @}

    /// Marks a nested manager for the next write to drop, or takes the mark away. False for the root.
    bool Delete(bool mark);
    /// These mark the manager, and renew the root's revision. They answer false even then.
    /// @{
    bool RemovePropertyManager(std::wstring_view id);
    bool RemoveWrapperManager(const GUID& representation);
    /// @}

    /// The sets that are not deleted. An override manager has those of its remote manager, each replaced by its own if
    /// it has one.
    /// @{
    size_t PropertySets() const;
    KQxPropertySet* PropertySet(size_t index) const;
    KQxPropertySet* PropertySet(const GUID& fmtid) const;
    KQxPropertySet* PropertySet(std::wstring_view internalName) const;
    /// Reads them all first, so that no later lookup adds or removes one.
    std::vector<KQxPropertySet*> AvailableSets();
    /// @}

    /// This manager's own only.
    /// @{
    size_t RawPropertySets() const { return LiveSets().size(); }
    KQxPropertySet* RawPropertySet(size_t index) const;
    KQxPropertySet* RawPropertySet(const GUID& fmtid) const { return _propertySet(fmtid, false); }
    KQxPropertySet* RawPropertySet(std::wstring_view internalName) const { return _propertySet(internalName, false); }
    /// @}

    /// Adds a set that is registered to be made on demand, or else a foreign one of that name.
    KQxPropertySet* CreateExternalPropertySet(const std::wstring& internalName, const GUID& fmtid, bool noProperties,
                                              bool suspendStateChanges);
    /// A set that was never stored is destroyed at once, any other by the cleaning after the next save.
    void Remove(KQxPropertySet* set, bool notify);
    /// Leaves an override manager only its user-defined and foreign sets.
    void RemoveUnusedPropertySets(bool notify);

    /// The stored sets that the next write deletes. The first two answer whether the list changed.
    /// @{
    bool AddFmtIdToRemoveList(const GUID& fmtid);
    bool RemoveFmtIdFromRemoveList(const GUID& fmtid) { return std::erase(m_fmtidsToRemove, fmtid) != 0; }
    bool FmtIdIsOnRemoveList(const GUID& fmtid) const;
    /// @}

    /// What an override manager lacks is looked for in its remote manager.
    /// @{
    KQxProperty* Property(const GUID& fmtid, std::wstring_view internalName) const;
    KQxProperty* Property(const GUID& fmtid, PROPID id) const;
    KQxProperty* Property(const KQxPropertyType* type) const;
    /// @}

    /// In this manager's own sets only.
    /// @{
    KQxProperty* RawProperty(const GUID& fmtid, std::wstring_view internalName) const;
    KQxProperty* RawProperty(const GUID& fmtid, PROPID id) const;
    KQxProperty* RawProperty(const KQxPropertyType* type) const;
    /// @}

    /// Gives a wrapper its own copy of one of the root's user-defined properties. Any other property is answered as it
    /// is.
    KQxProperty* WrapCustomProperty(KQxProperty* property);

    /// Makes the predefined sets, but for those that are made on demand.
    void CreateProperties(bool recursive);
    /// Finds what is stored and migrates an older file. It reads what it can; a set that is not stored is no failure.
    HRESULT Initialize(bool setOnDisk, bool readNested);
    HRESULT Read(bool migrating) { return ReadAllProperties(migrating, true, true); }
    /// Replaces the sets by new, unread ones. The nested managers stay.
    void ReInitialize();
    /// Also forgets the nested managers and the deletions that wait for a write.
    void DiscardChanges();
    /// Whether Initialize took the properties from the standard OLE sets.
    bool GetWasMigratedToR6() const { return m_wasMigratedToR6; }
    /// What Initialize answered.
    HRESULT InitializeResult() const { return m_initializeResult; }

    /// Until it is known, the manager is neither on disk nor known not to be.
    /// @{
    bool IsOnDisk() const { return m_diskState == kOnDisk; }
    bool IsOnDiskInitialized() const { return m_diskState != kDiskStateUnknown; }
    bool IsKnownNotOnDisk() const { return IsOnDiskInitialized() && !IsOnDisk(); }
    /// For the nested managers too, which lose their deletion marks by it.
    void OnDisk(bool onDisk);
    /// @}

    /// Writes the changes, those of nested managers too, into the storage, where they wait for its commit.
    /// @return `S_FALSE`, having written nothing, when another writer has changed the stored sets and `force` is false.
    HRESULT Write(bool force);
    /// A forced write. It commits too, unless the storage is saved with its document.
    HRESULT SimpleSave(bool clean);
    /// Has the next write store everything.
    void SetDirty();
    void SetClean(bool recursive);

    /// Whether the changed sets, or all of them, still have in storage the revision that they last saw.
    bool CheckRevisionInfo(bool all);
    bool AnyPropertyManagersEditedOnDisk() { return !CheckRevisionInfo(false); }
    void RefreshRevisionInfo(bool all);
    /// One GUID that changes with either revision.
    bool GetPartRevIdAndExternalRevId(GUID& revision) const;
    KQxProperty* MasterRevisionIdCacheProperty() const;

    /// Does nothing between managers of different types, nor to a root that has ever had nested managers.
    void CopyFrom(KQxPropertyManager* source, bool withOverride);
    /// Between two roots: takes the source's original values, and drops the custom properties that it lacks.
    void SyncOriginValueFrom(KQxPropertyManager* source);
    /// Copies the source's nested managers too.
    void SyncAllOriginValueFrom(KQxPropertyManager* source);

    /// Each tells the support.
    /// @{
    void OnPropertyChanged(const KQxProperty* property, bool typeChanged);
    void OnPropertyAdded(const KQxProperty* property);
    void OnPropertyRemoved(const GUID& fmtid, const std::wstring& internalName);
    void OnPropertySetAdded(const KQxPropertySet* set);
    void OnPropertySetRemoved(const GUID& fmtid);
    void OnPropertyManagerAdded(const KQxPropertyManager* nested);
    void OnPropertyManagerMarkedAsDeleted(const std::wstring& id);
    /// @}

    // A host has no use for the public members from here on: they serve the sets and the migrations.

    /// Null when the registry has no such set.
    KQxPropertySet* CreatePropertySet(const GUID& fmtid);
    KQxPropertySet* _createPropertySet(const KQxPropertyTypeSet* typeSet);
    KQxPropertySet* _createPropertySet(std::unique_ptr<KQxPropertyTypeSet> typeSet);
    /// Has every set read again unless it has been read.
    void MakePropertiesAvailable(bool recursive);
    /// Whether what is stored under the FMTID belongs to a set that was removed, and not to the given one.
    bool AwaitsDeletion(const GUID& fmtid, const KQxPropertySet* successor) const;

    /// These write past the sets, straight into the storage.
    /// @{
    HRESULT CreatePropertyOnDisk(const GUID& fmtid, const PROPSPEC& property, std::wstring_view text);
    static HRESULT DeletePropertySetFromDisk(DMePropertyMgr& accessor, const GUID& fmtid);
    /// @}

    /// Visits the sets that exist at the call and still do when their turn comes: any lookup may add or remove one.
    template <class Visit>
    void ForEachSet(Visit visit) const
    {
        std::vector<DMeRef<KQxPropertySet>> sets;
        for (const auto& set : m_sets)
            sets.emplace_back(set.get());
        for (const DMeRef<KQxPropertySet>& reference : sets)
        {
            if (KQxPropertySet* set = reference.GetTarget())
                visit(*set);
        }
    }

private:
    enum DiskState : uint32_t
    {
        kDiskStateUnknown = 0,
        kOnDisk = 1,
        kNotOnDisk = 2,
        kDeletedFromDisk = 4
    };

    KQxPropertyManager(KQxPropertyManager* parent, const std::wstring& id);

    std::vector<KQxPropertyManager*> NestedManagers() const;
    KQxVirtualComponentList& Components() { return m_components ? *m_components : m_components.emplace(); }
    KQxPropertyManager* AddNestedManager(const std::wstring& id, bool isStored);
    void Report(const std::wstring& id, KQxPropertyChangeData::EPropertyChangeType type, const GUID& fmtid = {},
                const std::wstring& internalName = {});

    std::vector<KQxPropertySet*> LiveSets() const;
    KQxPropertySet* _propertySet(const GUID& fmtid, bool includeDeleted) const;
    KQxPropertySet* _propertySet(std::wstring_view internalName, bool includeDeleted) const;
    template <class Key>
    KQxPropertySet* FindSetHereOrRemote(const Key& key) const;
    template <class Key>
    KQxProperty* FindPropertyHereOrRemote(const GUID& fmtid, Key key) const;
    void DestroySet(const KQxPropertySet* set);

    bool ReadOverrideSet(KQxPropertySet& set);
    bool IsOnDiskInR6Format();
    HRESULT ReadAllProperties(bool migrating, bool setOnDisk, bool readNested);
    HRESULT ReadSet(DMePropertyMgr& accessor, KQxPropertySet& set, bool migrating);
    HRESULT ReadExternalPropertySets(DMePropertyMgr& accessor);
    HRESULT FindAllExternalPropertySets(DMePropertyMgr& accessor, std::vector<GUID>& fmtids) const;
    HRESULT ReadExternalProperty(DMePropertyMgr& accessor);
    HRESULT ReadVirtualComponents();
    HRESULT ReadNestedManagers(bool migrating, bool setOnDisk);

    HRESULT DeleteReplacedPart();
    HRESULT WriteSets();
    void RebuildCustomSets();
    HRESULT CleanupRemovedFmtIds(DMePropertyMgr& accessor);
    HRESULT WriteNestedManagers();
    HRESULT WriteNestedManager(KQxPropertyManager& nested);
    HRESULT DropNestedManager(std::wstring id);
    HRESULT WriteVirtualComponents();

    KQxPropertySet& SetToCopyInto(const KQxPropertySet& source);
    bool CanSyncFrom(const KQxPropertyManager* source) const;

    DMeVector<DMeOwned<KQxPropertySet>> m_sets;
    DMeVector<GUID> m_fmtidsToRemove;
    KQxPropertySupport* m_support;
    std::unique_ptr<KQxPropertySupport> m_wrapperSupport;
    bool m_dirtyTheDatabase = true;
    bool m_deferPropertyCreation = true;
    bool m_doStateChanges = true;
    bool m_revingEnabled = true;
    uint32_t m_diskState = kDiskStateUnknown;
    std::wstring m_id;
    PropertyManagerType m_type = PropertyManagerType::DefaultPropertyManager;
    DMeMap<std::wstring, DMeOwned<KQxPropertyManager>, HNx::OrdinalLess> m_nested;
    std::optional<KQxVirtualComponentList> m_components;
    bool m_isComponentListUnreadable = false; ///< The stored list may have more IDs, and must not be replaced.
    bool m_isComponentListOwed = false;       ///< Outlasts a failed write that has dropped the last nested manager.
    bool m_replacesStoredPart = false;        ///< What is stored under the ID belongs to a manager that was deleted.
    std::unique_ptr<DMePropertyMgr> m_accessor;
    KQxPropertyManager* m_parent = nullptr;
    HRESULT m_initializeResult = S_OK;
    bool m_wasMigratedToR6 = false;
    bool m_supportPropertyOverride = false;
    bool m_propertyReadOnly = false;
    bool m_isPlurimodFile = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxPropertyManager*);
