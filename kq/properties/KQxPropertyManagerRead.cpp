/*
 * Makes a manager's sets and fills them from storage. CreateProperties has to run first;
 * Initialize then decides whether the file needs migrating, reads the sets, the component list and
 * the nested managers, and runs the migrations. The steps share the one accessor in m_accessor,
 * which scope guards make, move and put back. When creation is deferred and nothing migrates, sets
 * are only marked as needing a read. Most failures are collected while reading goes on.
 */
#include "kq/properties/KQxFirstFailure.h"
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyMigrationUtil.h"
#include "kq/properties/KQxPropertyTypeManager.h"
#include "platform/storage/DMePropertyStorage.h"

namespace
{

constexpr GUID kInvalidOldSet("0885CA11-AC04-11D3-95A5-00A0C9B6E37A");

// These standard OLE sets must not be taken for foreign ones when the storage is enumerated.
bool MicrosoftSet(const GUID& fmtid)
{
    return fmtid == FMTID_SummaryInformation || fmtid == FMTID_DocSummaryInformation ||
           fmtid == FMTID_UserDefinedProperties;
}

bool InvalidOldSet(const GUID& fmtid)
{
    return fmtid == kInvalidOldSet;
}

} // namespace

KQxPropertyManager::EnsureDMePropMgr::EnsureDMePropMgr(KQxPropertyManager* manager, const GUID& fmtid,
                                                       DMePropertyMgr::Mode mode)
    : m_manager(manager), m_made(!manager->m_accessor)
{
    // Only the outermost guard makes an accessor. An inner one uses what is there, and its own
    // FMTID and mode have no effect.
    if (m_made)
        manager->m_accessor =
            std::make_unique<DMePropertyMgr>(manager->GetPropertyStorage(), manager->m_id, fmtid, mode);
}

KQxPropertyManager::EnsureDMePropMgr::~EnsureDMePropMgr()
{
    // An inner guard must leave the accessor alone, since the outer scope is still using it.
    if (m_made)
        m_manager->m_accessor.reset();
}

// The base class is constructed before m_previous, so there is already an accessor whose position
// can be saved.
KQxPropertyManager::PositionedAccessor::PositionedAccessor(KQxPropertyManager* manager, const GUID& fmtid)
    : EnsureDMePropMgr(manager, {}, DMePropertyMgr::Mode::kRead), m_previous((*this)->FmTid())
{
    (*this)->InitPropertySet(fmtid);
}

// Runs before the base destructor, which may release the accessor.
KQxPropertyManager::PositionedAccessor::~PositionedAccessor()
{
    (*this)->InitPropertySet(m_previous);
}

void KQxPropertyManager::CreateProperties(bool recursive)
{
    const KQxPropertyQuietScope quiet(this);
    const KQxPropertyTypeManager& registry = KQxPropertyTypeManager::Get();
    for (size_t index = 0; index < registry.PropertyTypeSets(); ++index)
    {
        const KQxPropertyTypeSet* typeSet = registry.PropertyTypeSet(index);
        if (typeSet->CreateOnlyOnDemand())
            continue;
        KQxPropertySet* set = CreatePropertySet(typeSet->FmTid());
        // An override manager drops each set that is not stored, except the user-defined one,
        // which it keeps in any case. Wrappers also have IDs starting with "P", but they keep all
        // these sets, hence the second test.
        if (IsOverridesManager() && !IsWrappedManager() && set->FmTid() != KQP::kUserDefined && !ReadOverrideSet(*set))
            DestroySet(set);
        else if (!m_deferPropertyCreation)
            set->CreateProperties(true);
    }

    if (!recursive)
        return;
    for (KQxPropertyManager* nested : NestedManagers())
        nested->CreateProperties(true);
}

/// @return whether the set is stored. An override manager keeps no others, so that lookups reach its remote manager.
bool KQxPropertyManager::ReadOverrideSet(KQxPropertySet& set)
{
    // Only "not found" counts as not stored; after any other error the set stays. A manager that
    // replaces a deleted one does not look at all, because the stored sets are its predecessor's.
    return m_support && !m_replacesStoredPart &&
           set.Read(*PositionedAccessor(this, set.FmTid()), false) != STG_E_FILENOTFOUND;
}

void KQxPropertyManager::MakePropertiesAvailable(bool recursive)
{
    ForEachSet([](KQxPropertySet& set) {
        set.NeedsRead(true);
        set.MakePropertiesAvailable();
    });
    if (!recursive)
        return;
    for (KQxPropertyManager* nested : NestedManagers())
        nested->MakePropertiesAvailable(true);
}

void KQxPropertyManager::ReInitialize()
{
    m_sets.clear();
    // The new sets have read nothing yet, so whether they are on disk is open again until OnDisk
    // is called.
    m_diskState = kDiskStateUnknown;
    SetClean(false);
    CreateProperties(false);
}

void KQxPropertyManager::DiscardChanges()
{
    m_nested.clear();
    // The ID list goes with the managers it names. Until there is a new one, GetNextUnusedID
    // starts from "0" again.
    m_components.reset();
    m_isComponentListUnreadable = m_isComponentListOwed = false;
    m_fmtidsToRemove.clear();
    m_wasMigratedToR6 = false;
    ReInitialize();
}

void KQxPropertyManager::OnDisk(bool onDisk)
{
    // Assigns the whole value rather than one bit, which is what clears a deletion mark: 5 becomes
    // 1.
    m_diskState = onDisk ? kOnDisk : kNotOnDisk;
    for (KQxPropertyManager* nested : NestedManagers())
        nested->OnDisk(onDisk);
}

bool KQxPropertyManager::IsOnDiskInR6Format()
{
    // A stored summary set is the sign of the current format. Without one, Initialize migrates.
    KQxPropertySet* summary = RawPropertySet(KQP::kSummary);
    return summary && summary->IsOnDisk();
}

HRESULT KQxPropertyManager::Initialize(bool setOnDisk, bool readNested)
{
    // The result is kept as it grows, since a migration must know whether the steps before it have read everything.
    KQxFirstFailure failure;
    const auto record = [&](HRESULT result) {
        failure.Add(result);
        m_initializeResult = failure.RealFailure();
    };
    // Clears the result of an earlier call before any step can look at it.
    record(S_OK);

    // Held to the end, so that reading and both migrations work through the same accessor.
    const EnsureDMePropMgr accessor(this, {}, DMePropertyMgr::Mode::kRead);
    const bool migrating = !IsOnDiskInR6Format();
    // A migration marks everything as on disk even if the caller did not ask for it.
    record(ReadAllProperties(migrating, setOnDisk || migrating, readNested));
    if (migrating)
    {
        record(KQxPropertyMigrationUtil::MigrateProperties(this));
        m_wasMigratedToR6 = true;
    }
    // Runs for each file, and after the older migration, so that it also sees what that one
    // brought in.
    record(KQxPropertyMigrationUtil::MigrateR8Properties(this));
    return m_initializeResult;
}

HRESULT KQxPropertyManager::ReadAllProperties(bool migrating, bool setOnDisk, bool readNested)
{
    const KQxPropertyQuietScope quiet(this);
    const PositionedAccessor accessor(this, {});
    // Without a working accessor nothing is read, and the disk state stays as it was.
    if (!accessor->Succeeded())
        return accessor->LastError();

    KQxFirstFailure failure;
    // Foreign sets are added first, so that the loops below cover them as well.
    failure.Add(ReadExternalPropertySets(*accessor));
    ForEachSet([](KQxPropertySet& set) { set.NeedsRead(true); });
    if (migrating || !m_deferPropertyCreation)
        ForEachSet([&](KQxPropertySet& set) { failure.Add(ReadSet(*accessor, set, migrating)); });

    // The list must be loaded before ReadNestedManagers, which takes its IDs from it.
    if (IsDefaultManager() && readNested)
        failure.Add(ReadVirtualComponents());
    failure.Add(ReadNestedManagers(migrating, setOnDisk));
    // Comes after the nested managers have been added, since OnDisk passes the state on to them.
    // Failures collected above do not prevent it.
    if (setOnDisk)
        OnDisk(true);
    return failure.Result();
}

HRESULT KQxPropertyManager::ReadSet(DMePropertyMgr& accessor, KQxPropertySet& set, bool migrating)
{
    set.CreateProperties(true);
    if (migrating)
        accessor.InitPropertySetForMigration(set.FmTid());
    else
        accessor.InitPropertySet(set.FmTid());

    const HRESULT result = set.Read(accessor, migrating);
    // During a migration a missing set is normal: it is read once more through the other overload,
    // and its absence counts as success. Virtual components and override managers report it
    // instead.
    if (result != STG_E_FILENOTFOUND || !migrating || IsVirtualComponentManager())
        return result;
    set.Read(false);
    return S_OK;
}

HRESULT KQxPropertyManager::FindAllExternalPropertySets(DMePropertyMgr& accessor, std::vector<GUID>& fmtids) const
{
    const HRESULT result = accessor.GetStorageEnumerator(fmtids);
    // What remains are the stored sets that this manager does not have yet and that are neither
    // standard nor the one excluded old set.
    std::erase_if(fmtids, [this](const GUID& fmtid) {
        return RawPropertySet(fmtid) || MicrosoftSet(fmtid) || InvalidOldSet(fmtid);
    });
    return result;
}

HRESULT KQxPropertyManager::ReadExternalPropertySets(DMePropertyMgr& accessor)
{
    std::vector<GUID> fmtids;
    KQxFirstFailure failure;
    failure.Add(FindAllExternalPropertySets(accessor, fmtids));
    for (const GUID& fmtid : fmtids)
    {
        // If the accessor cannot move to a set, the loop ends with that error. A name that cannot
        // be read is only noted, and the next set follows.
        if (!accessor.InitPropertySet(fmtid))
            return accessor.LastError();
        failure.Add(ReadExternalProperty(accessor));
    }
    return failure.Result();
}

/// Makes the set that the accessor stands on, provided that it has a name.
HRESULT KQxPropertyManager::ReadExternalProperty(DMePropertyMgr& accessor)
{
    ScopedVariant stored;
    const HRESULT result = accessor.ReadProperty(KQP::kSetName, stored);
    // A set without a text name is passed over, and the caller still gets the result of the read.
    if (KQxPropVariant::PropertyValueType(stored) == PT_String)
    {
        KQxPropVariant name(PT_String);
        name = stored;
        CreateExternalPropertySet(std::wstring(name.Text()), accessor.FmTid(), false, true);
    }
    return result;
}

HRESULT KQxPropertyManager::ReadVirtualComponents()
{
    // Dropped first, so that a document with no stored list does not keep the IDs of an earlier
    // read.
    m_components.reset();
    Bytes stored;
    HRESULT result = GetPropertyStorage().GetVirtualComponentStream(stored);
    // A document without nested managers need not have this stream, so its absence is no error. A
    // stream that does not load is reported as corrupt.
    if (result == STG_E_FILENOTFOUND)
        result = S_OK;
    else if (Succeeded(result) && !Components().Load(stored))
        result = STG_E_DOCFILECORRUPT;
    m_isComponentListUnreadable = Failed(result);
    return result;
}

HRESULT KQxPropertyManager::ReadNestedManagers(bool migrating, bool setOnDisk)
{
    // Works on a copy of the IDs, because AddNestedManager adds to the list while the loop runs.
    std::vector<std::wstring> ids;
    GetVirtualComponentIDs(ids);

    KQxFirstFailure failure;
    for (const std::wstring& id : ids)
    {
        // A manager that is already there is read again in place, so pointers to it stay good.
        // Passing true for a new one keeps its sets from being marked as created.
        KQxPropertyManager* nested = FindPropertyManager(id);
        failure.Add((nested ? nested : AddNestedManager(id, true))->ReadAllProperties(migrating, setOnDisk, true));
    }
    return failure.RealFailure();
}
