/*
 * Holds the property sets of a document or of a part nested in it, finds, makes and removes them,
 * and reports changes to the support. Raw lookups see only the manager's own live sets; the others
 * turn to a remote manager, if there is one, for what is not found here. A removed set is either
 * destroyed, with its format id put on the remove list, or kept and marked Deleted; AwaitsDeletion
 * takes account of both.
 */
#include "kq/properties/KQxPropertyManager.h"

#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyOverrideWrapperSupport.h"
#include "kq/properties/KQxPropertyTypeManager.h"
#include "platform/database/DMeNotifier.h"
#include "platform/util/Lookup.h"

#include <algorithm>

using enum KQxPropertyChangeData::EPropertyChangeType;

namespace
{

// The user-defined set is not among these, so custom properties survive RemoveUnusedPropertySets.
constexpr GUID kSetsUnusedByOverrides[] = {KQP::kSummary,        KQP::kDocumentSummary, KQP::kDesignTrackingControl,
                                           KQP::kDesignTracking, KQP::kPrivateModel,    KQP::kSheetFormats,
                                           KQP::kContentLibrary};

template <class Sets, class Matches>
KQxPropertySet* FirstSet(const Sets& sets, bool includeDeleted, Matches matches)
{
    // A deleted set is passed over before the predicate is called, which the lookup by index
    // relies on for its count.
    const auto found = std::ranges::find_if(
        sets, [&](const auto& set) { return (includeDeleted || !set->IsStateDeleted()) && matches(*set); });
    return found == sets.end() ? nullptr : found->get();
}

/// A custom property is found by its name, since reordering its set gives it another id.
template <class Find>
KQxProperty* FindByType(const KQxPropertyType* type, Find find)
{
    if (!type)
        return nullptr;
    const GUID& fmtid = type->PropertyTypeSet()->FmTid();
    return type->OwnedPropertyType() ? find(fmtid, std::wstring_view(type->InternalName()))
                                     : find(fmtid, type->PropID());
}

} // namespace

KQxPropertyManager::KQxPropertyManager(KQxPropertySupport* support) : m_support(support) {}

// A nested manager starts with its parent's support, and the prefix of its id decides its kind.
KQxPropertyManager::KQxPropertyManager(KQxPropertyManager* parent, const std::wstring& id)
    : m_support(parent->m_support),
      m_id(id),
      m_type(id.starts_with(GetWrapperID()) ? PropertyManagerType::WrapperManager
                                            : PropertyManagerType::VirtualComponent),
      m_parent(parent)
{
    if (IsWrappedManager() && m_support)
    {
        // The wrapper is built on the parent's support, so it must be made before m_support is
        // pointed at it.
        m_wrapperSupport = std::make_unique<KQxPropertyOverrideWrapperSupport>(*m_support, *parent);
        m_support = m_wrapperSupport.get();
    }
}

KQxPropertyManager::~KQxPropertyManager()
{
    // Each nested manager is taken out of the map before it is destroyed, so the map never shows
    // one that is half gone. They go while the sets of this manager still exist.
    while (!m_nested.empty())
        m_nested.extract(m_nested.begin());
    m_sets.clear();
    DMe::NotifyOfDelete(this);
}

DMePropertyStorage& KQxPropertyManager::GetPropertyStorage() const
{
    // Unlike GetIStorage, this needs a support to be present.
    return m_support->GetPropertyStorage();
}

IStorage* KQxPropertyManager::GetIStorage() const
{
    return m_support ? m_support->GetIStorage() : nullptr;
}

void KQxPropertyManager::OnStateChange()
{
    // A KQxPropertySuspendDirty clears the flag tested here, so changes in its scope do not reach
    // the support.
    if (!IsStateClean() && m_dirtyTheDatabase && m_support)
        m_support->SetDirty();
}

// The result is a snapshot, so removing sets does not disturb a walk over it. The pointer to a set
// that Remove destroys is dead afterwards, though.
std::vector<KQxPropertySet*> KQxPropertyManager::LiveSets() const
{
    std::vector<KQxPropertySet*> live;
    for (const auto& set : m_sets)
    {
        if (!set->IsStateDeleted())
            live.push_back(set.get());
    }
    return live;
}

KQxPropertySet* KQxPropertyManager::_propertySet(const GUID& fmtid, bool includeDeleted) const
{
    return FirstSet(m_sets, includeDeleted, [&](const KQxPropertySet& set) { return set.FmTid() == fmtid; });
}

KQxPropertySet* KQxPropertyManager::_propertySet(std::wstring_view internalName, bool includeDeleted) const
{
    return FirstSet(m_sets, includeDeleted,
                    [&](const KQxPropertySet& set) { return HNx::EqualsNoCase(set.InternalName(), internalName); });
}

KQxPropertySet* KQxPropertyManager::RawPropertySet(size_t index) const
{
    // The index counts down over the live sets. With A, a deleted B, C and D, index 2 is compared
    // at A as 2, at C as 1 and at D as 0, which gives D. An index past the end gives null.
    return FirstSet(m_sets, false, [&](const KQxPropertySet&) { return index-- == 0; });
}

size_t KQxPropertyManager::PropertySets() const
{
    // With a remote manager, both the count and the order are the remote's, so this and the lookup
    // by index must go by the same manager.
    const KQxPropertyManager* remote = GetRemoteManager();
    return (remote ? remote : this)->RawPropertySets();
}

KQxPropertySet* KQxPropertyManager::PropertySet(size_t index) const
{
    const KQxPropertyManager* remote = GetRemoteManager();
    if (!remote)
        return RawPropertySet(index);
    KQxPropertySet* remoteSet = remote->RawPropertySet(index);
    // The remote set only fixes the position; an own set with the same format id takes its place.
    KQxPropertySet* own = remoteSet ? RawPropertySet(remoteSet->FmTid()) : nullptr;
    return own ? own : remoteSet;
}

template <class Key>
KQxPropertySet* KQxPropertyManager::FindSetHereOrRemote(const Key& key) const
{
    KQxPropertySet* own = RawPropertySet(key);
    // The remote manager is asked only when there is no live set here; without a remote the result
    // is null.
    const KQxPropertyManager* remote = own ? nullptr : GetRemoteManager();
    return remote ? remote->RawPropertySet(key) : own;
}

KQxPropertySet* KQxPropertyManager::PropertySet(const GUID& fmtid) const
{
    return FindSetHereOrRemote(fmtid);
}

KQxPropertySet* KQxPropertyManager::PropertySet(std::wstring_view internalName) const
{
    return FindSetHereOrRemote(internalName);
}

KQxPropertySet* KQxPropertyManager::_createPropertySet(const KQxPropertyTypeSet* typeSet)
{
    return m_sets.emplace_back(new (GetSegment()) KQxPropertySet(this, typeSet)).get();
}

KQxPropertySet* KQxPropertyManager::_createPropertySet(std::unique_ptr<KQxPropertyTypeSet> typeSet)
{
    return m_sets.emplace_back(new (GetSegment()) KQxPropertySet(this, std::move(typeSet))).get();
}

KQxPropertySet* KQxPropertyManager::CreatePropertySet(const GUID& fmtid)
{
    const KQxPropertyTypeSet* typeSet = KQxPropertyTypeManager::Get().PropertyTypeSet(fmtid);
    // Only registered sets can be made this way.
    if (!typeSet)
        return nullptr;
    // The format id is in use again. Left on the list, it would still make AwaitsDeletion true for
    // the new set.
    RemoveFmtIdFromRemoveList(fmtid);
    return _createPropertySet(typeSet);
}

// A registered set that is created only on demand gets its registered type, and its properties too
// unless noProperties is set. Any other gets a type of its own with the given name, and
// suspendStateChanges then has no effect.
KQxPropertySet* KQxPropertyManager::CreateExternalPropertySet(const std::wstring& internalName, const GUID& fmtid,
                                                              bool noProperties, bool suspendStateChanges)
{
    const KQxPropertyTypeSet* registered = KQxPropertyTypeManager::Get().PropertyTypeSet(fmtid);
    const bool isOnDemand = registered && registered->CreateOnlyOnDemand();
    KQxPropertySet* set = isOnDemand ? _createPropertySet(registered)
                                     : _createPropertySet(std::make_unique<KQxPropertyTypeSet>(
                                           internalName, fmtid, eKQxPropertyTypeSet::kOwned));
    if (isOnDemand && !noProperties)
        set->CreateProperties(suspendStateChanges);
    OnPropertySetAdded(set);
    return set;
}

void KQxPropertyManager::DestroySet(const KQxPropertySet* set)
{
    std::erase_if(m_sets, [set](const auto& candidate) { return candidate.get() == set; });
}

void KQxPropertyManager::Remove(KQxPropertySet* set, bool notify)
{
    // PropertySet may hand out a set of the remote manager; this test keeps such a set from being
    // removed here.
    if (!set || set->PropertyManager() != this)
        return;
    // A copy is needed, since DestroySet may free the set before the report is made.
    const GUID fmtid = set->FmTid();
    // A set in the Created state goes at once, and only its format id is remembered. Any other
    // stays in the list, marked Deleted, where lookups pass over it unless they ask for deleted
    // sets.
    if (set->IsStateCreated())
    {
        AddFmtIdToRemoveList(fmtid);
        DestroySet(set);
    }
    else
    {
        set->SetStateDeleted();
    }
    SetStateModified();
    if (notify)
        OnPropertySetRemoved(fmtid);
}

void KQxPropertyManager::RemoveUnusedPropertySets(bool notify)
{
    if (!IsOverridesManager())
        return;
    // A set that is absent gives null, which Remove ignores.
    for (const GUID& fmtid : kSetsUnusedByOverrides)
        Remove(RawPropertySet(fmtid), notify);
}

bool KQxPropertyManager::AddFmtIdToRemoveList(const GUID& fmtid)
{
    // Keeps each format id on the list once; false means that it was there already.
    if (FmtIdIsOnRemoveList(fmtid))
        return false;
    m_fmtidsToRemove.push_back(fmtid);
    return true;
}

bool KQxPropertyManager::FmtIdIsOnRemoveList(const GUID& fmtid) const
{
    return HNx::Contains(m_fmtidsToRemove, fmtid);
}

bool KQxPropertyManager::AwaitsDeletion(const GUID& fmtid, const KQxPropertySet* successor) const
{
    // New sets are added at the end, so the first match is the oldest. If a set was marked Deleted
    // and another made with the same format id, the list holds the deleted one and then the
    // successor: the oldest is not the successor, and the answer is true. With the successor
    // alone, this part of the test is false.
    const KQxPropertySet* oldest = _propertySet(fmtid, true);
    return m_replacesStoredPart || FmtIdIsOnRemoveList(fmtid) ||
           (oldest && oldest != successor && oldest->IsStateDeleted());
}

template <class Key>
KQxProperty* KQxPropertyManager::FindPropertyHereOrRemote(const GUID& fmtid, Key key) const
{
    KQxPropertySet* set = RawPropertySet(fmtid);
    KQxProperty* own = set ? set->Property(key) : nullptr;
    const KQxPropertyManager* remote = own ? nullptr : GetRemoteManager();
    // The raw lookup keeps the search to one step: the remote manager does not go on to a remote
    // of its own.
    return remote ? remote->RawProperty(fmtid, key) : own;
}

KQxProperty* KQxPropertyManager::Property(const GUID& fmtid, std::wstring_view internalName) const
{
    return FindPropertyHereOrRemote(fmtid, internalName);
}

KQxProperty* KQxPropertyManager::Property(const GUID& fmtid, PROPID id) const
{
    return FindPropertyHereOrRemote(fmtid, id);
}

KQxProperty* KQxPropertyManager::Property(const KQxPropertyType* type) const
{
    return FindByType(type, [this](const GUID& fmtid, auto key) { return Property(fmtid, key); });
}

KQxProperty* KQxPropertyManager::RawProperty(const GUID& fmtid, std::wstring_view internalName) const
{
    KQxPropertySet* set = RawPropertySet(fmtid);
    return set ? set->RawProperty(internalName) : nullptr;
}

KQxProperty* KQxPropertyManager::RawProperty(const GUID& fmtid, PROPID id) const
{
    KQxPropertySet* set = RawPropertySet(fmtid);
    return set ? set->RawProperty(id) : nullptr;
}

KQxProperty* KQxPropertyManager::RawProperty(const KQxPropertyType* type) const
{
    return FindByType(type, [this](const GUID& fmtid, auto key) { return RawProperty(fmtid, key); });
}

// Null, a property of another set, or a call on a manager that is not a wrapper gives the argument
// back unchanged.
KQxProperty* KQxPropertyManager::WrapCustomProperty(KQxProperty* property)
{
    if (!IsWrappedManager() || !property || property->PropertySet()->FmTid() != KQP::kUserDefined)
        return property;
    KQxPropertySet* set = RawPropertySet(KQP::kUserDefined);
    const KQxProperty* shown = set ? set->Property(property->InternalName()) : nullptr;
    // The new property is made from what the set shows under that name, not from the argument.
    return shown && !shown->IsWrappedProperty() ? set->CreateCustomProperty(shown, true) : property;
}

void KQxPropertyManager::Report(const std::wstring& id, KQxPropertyChangeData::EPropertyChangeType type,
                                const GUID& fmtid, const std::wstring& internalName)
{
    // The change data lives only for the length of the call, so a support must copy what it wants
    // to keep.
    const KQxPropertyChangeData change(id, type, fmtid, internalName);
    if (m_support)
        m_support->OnPropertyChanged(&change);
}

void KQxPropertyManager::OnPropertyChanged(const KQxProperty* property, bool typeChanged)
{
    Report(m_id, typeChanged ? kValueAndTypeChanged : kValueChanged, property->PropertySet()->FmTid(),
           property->InternalName());
}

void KQxPropertyManager::OnPropertyAdded(const KQxProperty* property)
{
    Report(m_id, kPropertyAdded, property->PropertySet()->FmTid(), property->InternalName());
}

// Takes the id and name instead of the property, so that it can be called once the property is
// gone.
void KQxPropertyManager::OnPropertyRemoved(const GUID& fmtid, const std::wstring& internalName)
{
    Report(m_id, kPropertyRemoved, fmtid, internalName);
}

void KQxPropertyManager::OnPropertySetAdded(const KQxPropertySet* set)
{
    Report(m_id, kSetAdded, set->FmTid());
}

void KQxPropertyManager::OnPropertySetRemoved(const GUID& fmtid)
{
    Report(m_id, kSetRemoved, fmtid);
}

// The report carries the id of the nested manager, while those on sets and properties carry this
// manager's own.
void KQxPropertyManager::OnPropertyManagerAdded(const KQxPropertyManager* nested)
{
    Report(nested->GetID(), kManagerAdded);
}

void KQxPropertyManager::OnPropertyManagerMarkedAsDeleted(const std::wstring& id)
{
    Report(id, kManagerDeleted);
}
