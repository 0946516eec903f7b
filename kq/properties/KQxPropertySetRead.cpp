#include "kq/properties/KQxFirstFailure.h"
#include "kq/properties/KQxPropertyDates.h"
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyMigrationUtil.h"
#include "kq/properties/KQxPropertyRelease.h"
#include "kq/properties/KQxPropertySet.h"
#include "platform/storage/DMePropertyStorage.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

namespace
{

/// A property that documents no longer have, from some release on.
struct Retirement
{
    GUID fmtid;
    PROPID id;
    KQP::Release since;
};

constexpr KQP::Release kCategoriesMoved{9, 64};
constexpr KQP::Release kLibraryLinksDropped{10, 200};
constexpr PROPID kRetiredControlProperty = 20;

constexpr Retirement kRetirements[] = {
    {KQP::kContentLibrary, KQP::kLibrarySizeDesignation, kCategoriesMoved},
    {KQP::kContentLibrary, KQP::kLibraryUserCategories, kCategoriesMoved},
    {KQP::kContentLibrary, KQP::kLibraryDomainCategories, kCategoriesMoved},
    {KQP::kContentLibrary, KQP::kLibraryLocation, kLibraryLinksDropped},
    {KQP::kContentLibrary, KQP::kLibrary, kLibraryLinksDropped},
    {KQP::kContentLibrary, KQP::kLibraryId, kLibraryLinksDropped},
    {KQP::kContentLibrary, KQP::kSubLibrary, kLibraryLinksDropped},
    {KQP::kContentLibrary, KQP::kAuthoringTool, kLibraryLinksDropped},
    {KQP::kDesignTracking, KQP::kDomainCategories, kLibraryLinksDropped},
    {KQP::kDesignTracking, KQP::kUserCategories, kLibraryLinksDropped},
    {KQP::kDesignTrackingControl, kRetiredControlProperty, kLibraryLinksDropped},
};

constexpr std::pair<PROPID, std::wstring DMeVersionRecord::*> kVersionTexts[] = {
    {5, &DMeVersionRecord::checkedOutBy},      {7, &DMeVersionRecord::checkedInBy},
    {9, &DMeVersionRecord::checkOutWorkGroup}, {11, &DMeVersionRecord::checkOutWorkSpace},
    {12, &DMeVersionRecord::checkOutVersion},  {13, &DMeVersionRecord::nextVersion},
    {14, &DMeVersionRecord::currentVersion},   {15, &DMeVersionRecord::previousVersion},
    {16, &DMeVersionRecord::savedBy},
};

constexpr std::pair<PROPID, FILETIME DMeVersionRecord::*> kVersionTimes[] = {
    {6, &DMeVersionRecord::checkedOut},
    {8, &DMeVersionRecord::checkedIn},
    {17, &DMeVersionRecord::saved},
};

bool IsRetired(const GUID& fmtid, PROPID id, KQP::Release release)
{
    return std::ranges::any_of(kRetirements, [&](const Retirement& retirement) {
        return retirement.id == id && retirement.fmtid == fmtid && release >= retirement.since;
    });
}

eKQxPropertyType ValueTypeOfStored(VARTYPE storedKind)
{
    const VARTYPE kind = storedKind & ~VT_ARRAY;
    if (kind == VT_I2 || kind == VT_UI4)
        return PT_Integer;
    return kind == VT_VARIANT ? PT_Variant : KQxPropVariant::PropertyValueType({.vt = kind, .words = {}});
}

} // namespace

void KQxPropertySet::CreateProperties(bool suspendStateChanges)
{
    if (std::exchange(m_propertiesCreated, true))
        return;
    const KQxPropertySuspendDirty notDirty(m_manager);
    KQxPropertySuspendStateChange noStateChanges(m_manager);
    if (!suspendStateChanges)
        noStateChanges.CancelSuspend();

    const KQP::Release release = KQP::StoredRelease(*m_manager).value_or(KQP::Release());
    for (size_t index = 0; index < m_typeSet->PropertyTypes(); ++index)
    {
        const KQxPropertyType* type = m_typeSet->PropertyTypeByIndex(index);
        if (!IsRetired(FmTid(), type->PropID(), release))
            CreateProperty(type);
    }
}

bool KQxPropertySet::PropertiesAvailable() const
{
    return !m_manager->DeferPropertyCreation() || (m_propertiesCreated && (m_read || !m_needsRead));
}

void KQxPropertySet::MakePropertiesAvailable()
{
    if (m_makingPropertiesAvailable || PropertiesAvailable())
        return;
    CreateProperties(true);
    if (m_needsRead && !m_read)
        ReadOnFirstUse();

    if (IsWrappedSet() && !std::exchange(m_hasHiddenUnstored, true))
    {
        for (KQxProperty* property : m_properties.Live())
            property->HideUnlessStored();
    }
}

void KQxPropertySet::ReadOnFirstUse()
{
    {
        const ScopedValue busy(m_makingPropertiesAvailable, true);
        const KQxPropertyManager::PositionedAccessor accessor(m_manager, FmTid());
        if (Read(*accessor, false) == STG_E_FILENOTFOUND)
            FinishRead(S_OK);
    }
    if (!m_readFailed)
        MigrateDatesOnce();
}

// The two sets that have dates are migrated together.
void KQxPropertySet::MigrateDatesOnce()
{
    const bool hasDates = FmTid() == KQP::kDesignTracking || FmTid() == KQP::kUserDefined;
    if (!hasDates || KQP::GetPreTuvoDatePropertyBehavior() || std::exchange(m_dateMigrationDone, true))
        return;
    KQxPropertyMigrationUtil::MigrateDateProperties(m_manager, FmTid());
    if (KQxPropertySet* other =
            m_manager->RawPropertySet(FmTid() == KQP::kUserDefined ? KQP::kDesignTracking : KQP::kUserDefined))
        other->MakePropertiesAvailable();
}

bool KQxPropertySet::IsOnDisk()
{
    if (m_manager->IsKnownNotOnDisk())
        return false;
    const KQxPropertyManager::EnsureDMePropMgr accessor(m_manager, {}, DMePropertyMgr::Mode::kRead);
    return accessor->ExistsOnDisk(FmTid());
}

HRESULT KQxPropertySet::Read(DMePropertyMgr& accessor, bool migrating)
{
    m_readFailed = KQxFirstFailure::IsReal(accessor.LastError());
    if (!accessor.Succeeded())
        return accessor.LastError();

    const KQxPropertyQuietScope quiet(m_manager);
    CreateProperties(true);
    KQxFirstFailure failure;
    failure.Add(ReadProperties(accessor, migrating));
    if (CanCreateCustomProperties())
        failure.Add(ReadCustomProperties(accessor, false));
    return FinishRead(failure.Result());
}

HRESULT KQxPropertySet::ReadForMigration(DMePropertyStorage& storage, const GUID& oldFmtid)
{
    DMePropertyMgr accessor(storage, oldFmtid, DMePropertyMgr::Mode::kRead);
    return accessor.Succeeded() ? FinishRead(ReadProperties(accessor, true)) : accessor.LastError();
}

HRESULT KQxPropertySet::ReadCustomForMigration(DMePropertyStorage& storage, const GUID& oldFmtid)
{
    DMePropertyMgr accessor(storage, oldFmtid, DMePropertyMgr::Mode::kRead);
    return accessor.Succeeded() ? FinishRead(ReadCustomProperties(accessor, true)) : accessor.LastError();
}

HRESULT KQxPropertySet::FinishRead(HRESULT result)
{
    m_read = true;
    m_readFailed = m_readFailed || Failed(result);
    StoreRevisionInfo();
    return result;
}

HRESULT KQxPropertySet::ReadProperties(DMePropertyMgr& accessor, bool migrating)
{
    KQxFirstFailure failure;
    for (KQxProperty* property : m_properties.Live())
    {
        // The read may be a second try, and the property may have been set since the first.
        if (!(property->Read() && property->IsStateModified()))
            failure.Add(property->Read(accessor, migrating, true));
    }
    return failure.Result();
}

HRESULT KQxPropertySet::ReadCustomProperties(DMePropertyMgr& accessor, bool fromOtherSet)
{
    std::vector<STATPROPSTG> entries;
    KQxFirstFailure failure;
    failure.Add(accessor.GetEnumerator(entries));

    const std::unordered_set<PROPID> takenBefore = m_takenIds;
    for (const STATPROPSTG& entry : entries)
    {
        if (entry.propid != KQP::kSetName)
            TakeId(entry.propid);
    }
    for (const STATPROPSTG& entry : entries)
    {
        // An id that the set has already is that of the same property, unless one of the two came from elsewhere.
        const bool isTaken = takenBefore.contains(entry.propid);
        const KQxProperty* holder = isTaken ? m_properties.Find(entry.propid) : nullptr;
        const bool isKnown = isTaken && !fromOtherSet && !(holder && holder->IsStateCreated());
        if (entry.propid == KQP::kSetName || entry.name.empty())
            m_unnamedIds.insert(entry.propid);
        else if (!isKnown)
            failure.Add(ReadCustomProperty(accessor, entry, isTaken));
    }
    return failure.Result();
}

HRESULT KQxPropertySet::ReadCustomProperty(DMePropertyMgr& accessor, const STATPROPSTG& entry, bool idIsTaken)
{
    KQxProperty* property =
        _createCustomProperty(ValueTypeOfStored(entry.vt), entry.name, idIsTaken ? 0 : entry.propid);
    if (idIsTaken)
        property->ResetStateUndoSave();
    else
        property->SetClean();
    return property->ReadForMigration(accessor, entry.propid);
}

HRESULT KQxPropertySet::ReadNonCachedData(KQxProperty& property)
{
    if (FmTid() == KQP::kDesignTrackingControl)
    {
        ReadFromVersionRecord(property);
        return S_OK;
    }
    if (m_manager->IsKnownNotOnDisk() || m_manager->AwaitsDeletion(FmTid(), this))
        return S_OK;
    const KQxPropertyManager::PositionedAccessor accessor(m_manager, FmTid());
    return accessor->Succeeded() ? property.Read(*accessor, false, false) : accessor->LastError();
}

void KQxPropertySet::ReadFromVersionRecord(KQxProperty& property)
{
    DMeVersionRecord record;
    if (!m_manager->PropertySupport() || !m_manager->GetPropertyStorage().GetVersionInfo(record))
        return;

    const KQxPropertySuspendStateChange noStateChanges(m_manager);
    const KQxPropertySuspendValueChangeNotify quiet(&property);
    for (const auto& [id, text] : kVersionTexts)
    {
        if (id == property.PropID())
            property.Value(record.*text);
    }
    for (const auto& [id, time] : kVersionTimes)
    {
        if (id == property.PropID())
            property.RawDataFileTime(record.*time);
    }
}
