/*
 * Holds three separate migrations: the standard OLE sets into the library's own, content-library
 * values by release, and dates from moments to local days. The first has two halves:
 * MigrateProperties reads and marks, the caller writes the manager, and SaveMigratedProperties
 * deletes the old sets. The others change properties in memory and leave the writing to the
 * caller. Each is built to meet a file that was migrated before, by a filled target, a rewritten
 * schema text or a stored marker.
 */
#include "kq/properties/KQxPropertyMigrationUtil.h"

#include "kq/properties/KQxFirstFailure.h"
#include "kq/properties/KQxPropertyDates.h"
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyRelease.h"
#include "platform/documents/UFRxNotificationPreventer.h"
#include "platform/documents/UFRxPropertySupport.h"

using namespace KQP;

namespace
{

constexpr GUID kDateMarkerSet("02657684-6AD0-49EC-BBD2-9CC4E9293E60");
constexpr GUID kObsoleteDateSet("C80CD01B-BCEA-4439-A651-1B1A3E3822BB");

// These limits pick the steps in MigrateR8Properties. Below {9, 65} categories are moved; from
// there up to and including {10, 200} they are only filled in. A release of {10, 210} gets the
// moniker and family-folder steps but no schema stamp.
constexpr Release kCategoriesInDesignTracking{9, 65};
constexpr Release kLastWithOldSchema{10, 200};
constexpr Release kLastWithoutFamilyFolder{10, 215};
constexpr int32_t kFirstReleaseWithMoniker = 11;
constexpr int32_t kReleaseWithoutSchemaRevision = 6;

/// Null when the set or the property is missing.
KQxProperty* PropertyOf(KQxPropertySet* set, PROPID id)
{
    return set ? set->Property(id) : nullptr;
}

bool IsFilled(const KQxProperty* property)
{
    return property && !property->Value().empty();
}

// A missing property never matches, not even empty text, so HasText(p, L"") means that p exists
// and is empty.
bool HasText(const KQxProperty* property, std::wstring_view text)
{
    return property && property->Value() == text;
}

void MoveCategories(KQxPropertySet* library, KQxPropertySet* tracking)
{
    using KQxPropertyMigrationUtil::MovePropertyValue;
    if (!library || !tracking)
        return;
    // A file that was saved without a new release is migrated again, and its categories may have been edited since.
    const bool keepsCategories =
        IsFilled(tracking->Property(kCategories)) && !IsFilled(library->Property(kLibraryDomainCategories));

    // These moves remove the library's properties, so keepsCategories has to be worked out before
    // them.
    MovePropertyValue(library, kLibrarySizeDesignation, tracking, kSizeDesignation, true);
    MovePropertyValue(library, kLibraryUserCategories, tracking, kUserCategories, true);
    MovePropertyValue(library, kLibraryDomainCategories, tracking, kDomainCategories, true);
    // Runs after the domain categories have arrived, because it copies them on. The source stays,
    // as both properties are wanted.
    if (!keepsCategories)
        MovePropertyValue(tracking, kDomainCategories, tracking, kCategories, false);
    library->SetStateModified();
    tracking->SetStateModified();
}

void FillCategories(KQxPropertySet* tracking)
{
    KQxProperty* categories = PropertyOf(tracking, kCategories);
    // Stops for a missing property as well as for a filled one, so tracking is not null below.
    if (!HasText(categories, L""))
        return;
    if (const KQxProperty* domainCategories = tracking->Property(kDomainCategories))
        categories->Value(domainCategories->Value());
    categories->SetStateCreated();
    tracking->SetStateModified();
}

// Applies to schema "R7.0", whatever the release, and to major release 6. With sub-library "S" and
// member "M", the first gives the moniker "S" and the second "S@M"; without a member it is "S"
// too.
void MakeMoniker(KQxPropertySet* library, Release release)
{
    KQxProperty* schema = PropertyOf(library, kSchemaRevision);
    KQxProperty* moniker = PropertyOf(library, kMoniker);
    const KQxProperty* subLibrary = PropertyOf(library, kSubLibrary);
    const bool isRelease7 = HasText(schema, L"R7.0");
    if (!isRelease7 && release.major != kReleaseWithoutSchemaRevision)
        return;

    const KQxProperty* member = isRelease7 ? nullptr : PropertyOf(library, kMember);
    if (moniker && subLibrary)
        moniker->Value(subLibrary->Value() + (member ? L'@' + member->Value() : L""));
    // StampSchema finds "R10.0.0" in this text and leaves it alone. "R7.0" is left for
    // StampSchema, which makes it "R10.0.0 (R7.0)".
    if (schema && !isRelease7)
        schema->Value(L"R10.0.0 (R6.0)");
}

void FillFamilyFolder(KQxPropertySet* library)
{
    const KQxProperty* family = PropertyOf(library, kFamily);
    KQxProperty* folder = PropertyOf(library, kFamilyFolder);
    if (HasText(PropertyOf(library, kSchemaRevision), L"Piping 9.0") && IsFilled(family) && folder)
        folder->Value(family, true);
}

// "Piping 9.0" becomes "R10.0.0 (Piping 9.0)". The search for "R10.0.0" keeps a second run from
// wrapping the text again.
void StampSchema(KQxPropertySet* library)
{
    KQxProperty* schema = PropertyOf(library, kSchemaRevision);
    if (schema && schema->Value().find(L"R10.0.0") == std::wstring::npos)
        schema->Value(L"R10.0.0 (" + schema->Value() + L")");
}

// Only the set's own: a wrapper also shows the root's, whose dates are the root's to convert.
void ConvertDates(KQxPropertySet& set)
{
    for (KQxProperty* property : set.RawProperties())
    {
        FILETIME time{};
        // A FILETIME counts units of 100 ns, so a zero high half means less than 2^32 units, about
        // 429 seconds from the start of its scale. Such a value is taken as no date and is not
        // converted.
        if (property->PropertyValueType() != PT_Date || !property->GetRawDataFileTime(time, KQxProperty::kOriginal) ||
            time.dwHighDateTime == 0)
            continue;
        const KQxPropertySuspendReving noRevision(property);
        property->RawDataFileTime(LocalDayOf(time));
    }
}

// The first match wins. Without one, value is left untouched.
template <class Table, class Key, class Value, class Equal>
bool LookUp(const Table& table, const Key& key, Value& value, Equal equal)
{
    for (const auto& [oldValue, newValue] : table)
    {
        if (equal(oldValue, key))
        {
            value = newValue;
            return true;
        }
    }
    return false;
}

} // namespace

namespace KQxPropertyMigrationUtil
{

// MigrateProperties reads and SaveMigratedProperties deletes by this one table, so a set added
// here is both read and deleted.
const std::vector<std::pair<GUID, GUID>>& PropertySetMigrations()
{
    static const std::vector<std::pair<GUID, GUID>> migrations{
        {FMTID_SummaryInformation, kSummary},
        {FMTID_DocSummaryInformation, kDocumentSummary},
        {FMTID_UserDefinedProperties, kUserDefined},
    };
    return migrations;
}

const std::vector<std::pair<std::wstring, std::wstring>>& PropertySetNameMigrations()
{
    static const std::vector<std::pair<std::wstring, std::wstring>> migrations{
        {L"Summary Information", L"Morvelin Summary Information"},
        {L"Document Summary Information", L"Morvelin Document Summary Information"},
        {L"User Defined Properties", L"Morvelin User Defined Properties"},
    };
    return migrations;
}

bool Remaps(const GUID& oldFmtid, GUID& newFmtid)
{
    return LookUp(PropertySetMigrations(), oldFmtid, newFmtid, std::equal_to());
}

// Names are compared without regard to case, and newName gets the table's spelling.
bool Remaps(std::wstring_view oldName, std::wstring& newName)
{
    return LookUp(PropertySetNameMigrations(), oldName, newName, HNx::EqualsNoCase);
}

HRESULT MigrateProperties(KQxPropertyManager* manager)
{
    if (!manager)
        return E_FAIL;

    // A failure doesn't stop the migration: the other sets are still read, and the first failure
    // is returned at the end.
    KQxFirstFailure failure;
    DMePropertyStorage& storage = manager->GetPropertyStorage();
    // The user-defined set has its own reader for custom properties, so the loop below leaves it
    // out.
    if (KQxPropertySet* set = manager->RawPropertySet(kUserDefined))
        failure.Add(set->ReadCustomForMigration(storage, FMTID_UserDefinedProperties));
    for (const auto& [oldFmtid, newFmtid] : PropertySetMigrations())
    {
        if (KQxPropertySet* set = manager->RawPropertySet(newFmtid); set && newFmtid != kUserDefined)
            failure.Add(set->ReadForMigration(storage, oldFmtid));
    }

    // The values now live only in memory under the new FMTIDs, so each set that isn't deleted is
    // marked to be written.
    manager->ForEachSet([](KQxPropertySet& set) {
        set.MakePropertiesAvailable();
        if (!set.IsStateDeleted())
            set.SetDirty();
    });
    return failure.Result();
}

HRESULT SaveMigratedProperties(KQxPropertyManager* manager)
{
    if (!manager)
        return E_FAIL;

    // Starting from the read result means that a failed read skips every deletion. A failed
    // deletion likewise skips the ones after it.
    HRESULT result = manager->InitializeResult();
    DMePropertyMgr accessor(manager->GetPropertyStorage(), manager->GetID(), {}, DMePropertyMgr::Mode::kChange);
    for (const auto& [oldFmtid, newFmtid] : PropertySetMigrations())
    {
        if (Succeeded(result))
            result = KQxPropertyManager::DeletePropertySetFromDisk(accessor, oldFmtid);
    }
    return result;
}

HRESULT MigrateR8Properties(KQxPropertyManager* manager)
{
    // A manager known not to be on disk has no old values, which is a success and not an unknown
    // release.
    if (manager && manager->IsKnownNotOnDisk())
        return S_OK;
    const std::optional<Release> release = manager ? DocumentRelease(*manager) : std::nullopt;
    if (!release)
        return E_FAIL;

    KQxPropertySet* tracking = manager->RawPropertySet(kDesignTracking);
    KQxPropertySet* library = manager->RawPropertySet(kContentLibrary);
    if (*release < kCategoriesInDesignTracking)
        MoveCategories(library, tracking);
    else if (*release <= kLastWithOldSchema)
        FillCategories(tracking);
    // The order of these steps matters. MakeMoniker and FillFamilyFolder compare the schema with
    // "R7.0" and "Piping 9.0" exactly, and StampSchema rewrites that text, so it must come last.
    if (release->major < kFirstReleaseWithMoniker)
        MakeMoniker(library, *release);
    if (*release <= kLastWithoutFamilyFolder)
        FillFamilyFolder(library);
    if (*release <= kLastWithOldSchema)
        StampSchema(library);
    return S_OK;
}

void MovePropertyValue(KQxPropertySet* sourceSet, PROPID sourceId, KQxPropertySet* targetSet, PROPID targetId,
                       bool removeSource)
{
    KQxProperty* source = targetSet ? PropertyOf(sourceSet, sourceId) : nullptr;
    if (!source)
        return;

    // At a second migration the source is empty, its value having moved at the first.
    KQxProperty* target = targetSet->Property(targetId);
    // The created state marks a target that has been given its value, and such a target is not
    // overwritten.
    if (target && !target->IsStateCreated() && IsFilled(source))
    {
        target->Value(source->Value());
        target->SetStateCreated();
    }
    // Removal does not depend on the copy: the source also goes when it was empty or the target
    // was kept. With a null target set nothing is removed.
    if (removeSource)
        sourceSet->Remove(source);
}

HRESULT MigrateDateProperties(KQxPropertyManager* manager, const GUID& fmtid)
{
    if (!manager)
        return E_FAIL;
    // One marker set serves all converted sets, with a property for each, named by the FMTID in
    // braces.
    const std::wstring markerName = fmtid.ToBracedString();
    KQxPropertySet* markers = manager->RawPropertySet(kDateMarkerSet);
    if (markers && markers->Property(markerName))
        return S_OK;
    // A marker may be there unread, and a second conversion would move the dates by another day.
    if (Failed(manager->InitializeResult()) || (markers && markers->ReadFailed()))
        return STG_E_READFAULT;
    KQxPropertySet* set = manager->RawPropertySet(fmtid);
    // No marker is left for a missing set, so it is still converted if it turns up later.
    if (!set)
        return S_OK;

    // The guards from here on last until the return, so they cover the conversion and the making
    // of the marker alike.
    const KQxPropertySuspendDirty notDirty(manager);
    const KQxPropertySuspendDirty parentNotDirty(manager->GetParent());
    manager->Remove(manager->RawPropertySet(kObsoleteDateSet), true);
    const UFRxNotificationPreventer noNotifications(true);
    const KQxPropertyStateChangeEnabler stateChanges(manager);

    ConvertDates(*set);
    if (!markers)
    {
        markers = manager->_createPropertySet(std::make_unique<KQxPropertyTypeSet>(
            L"_PostTuvoInternalDateMigration", kDateMarkerSet, eKQxPropertyTypeSet::kStandard));
    }
    markers->Read(true);
    // Added after the conversion. Only its presence is tested above, not its value.
    markers->CreateCustomProperty(markerName, ScopedVariant::FromBool(true));
    return S_OK;
}

} // namespace KQxPropertyMigrationUtil
