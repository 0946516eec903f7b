/*
 * Saves a property manager and keeps its state flags and revision data in step with what is
 * stored. A write deletes a stored part that is being replaced, then the sets due for removal,
 * then writes the sets, the nested managers recursively and last the list of their ids. A failing
 * stage ends the write. The work still owed is kept in members that are cleared only once that
 * work succeeds, so calling again picks it up.
 */
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "platform/documents/UFRxPropertySupport.h"
#include "platform/storage/DMePropertyStorage.h"
#include "platform/util/Ranges.h"

#include <algorithm>

// S_FALSE means that nothing was written because a manager was edited on disk. It counts as a
// success code, so a caller that needs to know must compare for it. With force the question isn't
// asked.
HRESULT KQxPropertyManager::Write(bool force)
{
    const KQxPropertyQuietScope quiet(this);
    if (!force && AnyPropertyManagersEditedOnDisk())
        return S_FALSE;

    const auto* documentSupport = dynamic_cast<const UFRxPropertySupport*>(m_support);
    if (documentSupport && documentSupport->GetSaveUndone())
        RebuildCustomSets();
    // This must precede WriteSets: the part is deleted under the same m_id that the sets are then
    // written to, so the other order would delete what was just written.
    HRESULT result = DeleteReplacedPart();
    if (Succeeded(result))
        result = WriteSets();
    return Failed(result) ? result : WriteNestedManagers();
}

HRESULT KQxPropertyManager::DeleteReplacedPart()
{
    const HRESULT result = m_replacesStoredPart ? GetPropertyStorage().DeleteVirtualPartPropertyStorage(m_id) : S_OK;
    // After a failure the flag stays set and the next write tries the deletion again. Without a
    // part to replace the result is S_OK and the flag stays false.
    m_replacesStoredPart = Failed(result);
    return result;
}

// After an undone save the storage has custom properties that the sets know nothing of. So each set is replaced by a
// new copy, to be written whole once the stored one has been deleted.
void KQxPropertyManager::RebuildCustomSets()
{
    ForEachSet([](KQxPropertySet& set) { set.MakePropertiesAvailable(); });
    // The loop creates and destroys sets, so it walks a list of pointers taken beforehand.
    const std::vector<KQxPropertySet*> sets = LiveSets();
    for (KQxPropertySet* old : HNx::Reversed(sets))
    {
        // A set that failed to read is left alone, since its copy would be incomplete and the
        // stored one would be deleted.
        if (!old->CanCreateCustomProperties() || old->ReadFailed())
            continue;
        // Copied by value, because it is still needed after the old set has been destroyed.
        const GUID fmtid = old->FmTid();
        KQxPropertySet* copy = old->OwnedPropertyTypeSet()
                                   ? CreateExternalPropertySet(old->InternalName(), fmtid, false, true)
                                   : CreatePropertySet(fmtid);
        copy->ResetStateUndoSave();
        copy->CopyFrom(old, true);
        DestroySet(old);
        // This entry is what makes CleanupRemovedFmtIds delete the stored set before WriteSets
        // writes the copy.
        AddFmtIdToRemoveList(fmtid);
    }
}

HRESULT KQxPropertyManager::WriteSets()
{
    // Deletions come first, since a set may have been removed and made again.
    DMePropertyMgr accessor(GetPropertyStorage(), m_id, {}, DMePropertyMgr::Mode::kWrite);
    HRESULT result = CleanupRemovedFmtIds(accessor);
    ForEachSet([&](KQxPropertySet& set) {
        // ForEachSet has no early exit here, so after a failure the remaining sets are passed over
        // and the first failure is the one returned.
        if (Failed(result))
            return;
        const bool caseSensitive = set.PropertyTypeSet()->CaseSensitiveTypeSet();
        accessor.InitPropertySet(set.FmTid(), caseSensitive ? DMePropertyMgr::kCaseSensitive : 0);
        result = set.Write(accessor);
    });
    return result;
}

HRESULT KQxPropertyManager::CleanupRemovedFmtIds(DMePropertyMgr& accessor)
{
    // An entry is erased only after its deletion succeeded. With A, B and C queued and B failing,
    // B and C remain and the next write starts at B.
    for (; !m_fmtidsToRemove.empty(); m_fmtidsToRemove.erase(m_fmtidsToRemove.begin()))
    {
        if (const HRESULT result = DeletePropertySetFromDisk(accessor, m_fmtidsToRemove.front()); Failed(result))
            return result;
    }
    return S_OK;
}

HRESULT KQxPropertyManager::DeletePropertySetFromDisk(DMePropertyMgr& accessor, const GUID& fmtid)
{
    accessor.InitPropertySet(fmtid);
    return accessor.DeletePropertySet();
}

HRESULT KQxPropertyManager::CreatePropertyOnDisk(const GUID& fmtid, const PROPSPEC& property, std::wstring_view text)
{
    DMePropertyMgr accessor(GetPropertyStorage(), m_id, fmtid, DMePropertyMgr::Mode::kWrite);
    return accessor.Succeeded() ? accessor.WriteProperty(property, ScopedVariant::FromText(text)) : S_OK;
}

HRESULT KQxPropertyManager::WriteNestedManagers()
{
    // Decided before the loop, since dropping the last nested manager would make the test false.
    // The list must still be rewritten then, now without that id.
    m_isComponentListOwed = m_isComponentListOwed || HasNestedPropertyManager();
    for (KQxPropertyManager* nested : NestedManagers())
    {
        // A nested manager without any sets is treated like a deleted one: its storage and its
        // entry in the list both go.
        const bool isKept = !nested->IsDeleted() && nested->RawPropertySets() > 0;
        const HRESULT result = isKept ? WriteNestedManager(*nested) : DropNestedManager(nested->GetID());
        if (Failed(result))
            return result;
    }
    return m_isComponentListOwed ? WriteVirtualComponents() : S_OK;
}

// The nested write is forced, so it skips the check for edits on disk; that question was settled
// by the outermost Write.
HRESULT KQxPropertyManager::WriteNestedManager(KQxPropertyManager& nested)
{
    // A read since the manager was made has replaced the list by the stored one.
    Components().Add(nested.GetID());

    // Once it is stored, its revision is to be compared with the stored one.
    const HRESULT result = nested.Write(true);
    if (Succeeded(result) && IsOnDisk())
        nested.OnDisk(true);
    return result;
}

HRESULT KQxPropertyManager::DropNestedManager(std::wstring id)
{
    // Storage goes first. If that fails, the id is still in the list and in m_nested, and the next
    // write tries again.
    const HRESULT result = GetPropertyStorage().DeleteVirtualPartPropertyStorage(id);
    if (Failed(result))
        return result;
    Components().Remove(id);
    m_nested.extract(id);
    return result;
}

HRESULT KQxPropertyManager::WriteVirtualComponents()
{
    // A list that could not be read is not overwritten, as the ids in memory may be fewer than
    // those stored. The list stays owed.
    if (m_isComponentListUnreadable)
        return STG_E_DOCFILECORRUPT;
    Bytes* stream = nullptr;
    const HRESULT result = GetPropertyStorage().GetVirtualComponentStreamForWrite(Components().Ids().empty(), stream);
    // The stream can stay null, and then there is nothing to fill; success is judged by the result
    // alone.
    if (stream)
        *stream = Components().Save();
    m_isComponentListOwed = Failed(result);
    return result;
}

HRESULT KQxPropertyManager::SimpleSave(bool clean)
{
    HRESULT result = Write(true);
    if (Succeeded(result) && !GetPropertyStorage().IsSavedWithDocument())
        result = GetPropertyStorage().ForceCommit(true);
    if (Failed(result))
        return result;
    // Reached only after the write and any commit succeeded, so a failed save keeps its modified
    // states for the next attempt.
    if (clean)
        SetClean(true);
    return S_OK;
}

// Reaches this manager and its own sets only; nested managers keep their state, unlike in
// SetClean(true).
void KQxPropertyManager::SetDirty()
{
    SetStateModified();
    ForEachSet([](KQxPropertySet& set) { set.SetDirty(); });
}

void KQxPropertyManager::SetClean(bool recursive)
{
    SetStateClean();
    std::erase_if(m_sets, [](const auto& set) { return set->IsStateDeleted(); });
    ForEachSet([](KQxPropertySet& set) { set.SetClean(); });
    if (!recursive)
        return;
    for (KQxPropertyManager* nested : NestedManagers())
        nested->SetClean(true);
}

// Without all, only sets that are not clean are checked. An overrides manager skips its own sets
// but still asks its nested managers. The first outdated answer stops further checks.
bool KQxPropertyManager::CheckRevisionInfo(bool all)
{
    bool isCurrent = true;
    if (!IsOverridesManager())
    {
        ForEachSet([&](KQxPropertySet& set) {
            if (isCurrent && (all || !set.IsStateClean()))
                isCurrent = set.CheckRevisionInfo();
        });
    }
    return isCurrent && std::ranges::all_of(NestedManagers(), [all](KQxPropertyManager* nested) {
               return nested->CheckRevisionInfo(all);
           });
}

void KQxPropertyManager::RefreshRevisionInfo(bool all)
{
    ForEachSet([all](KQxPropertySet& set) {
        if (all || !set.IsStateCreated())
            set.StoreRevisionInfo();
    });
    for (KQxPropertyManager* nested : NestedManagers())
        nested->RefreshRevisionInfo(all);
}

// Both properties must exist and hold a CLSID. Otherwise the answer is false and revision is left
// as it was.
bool KQxPropertyManager::GetPartRevIdAndExternalRevId(GUID& revision) const
{
    const KQxProperty* part = Property(KQP::kDesignTracking, KQP::kPartRevisionId);
    const KQxProperty* external = Property(KQP::kDesignTracking, KQP::kExternalRevisionId);
    GUID partRevision;
    GUID externalRevision;
    if (!part || !external || !part->GetRawDataClsid(partRevision) || !external->GetRawDataClsid(externalRevision))
        return false;
    revision = partRevision.Add(externalRevision);
    return true;
}

KQxProperty* KQxPropertyManager::MasterRevisionIdCacheProperty() const
{
    return Property(KQP::kPrivateModel, KQP::kMasterRevisionCache);
}
