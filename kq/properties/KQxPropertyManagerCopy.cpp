/*
 * Copies property sets from one manager into another, and brings one root into line with another.
 * Each copy asks the source for its list through AvailableSets, finds or makes the matching set
 * here through SetToCopyInto, and leaves the values to the set's own CopyFrom. The fuller sync
 * does the root first and then goes through the source's nested managers, pairing them by ID.
 */
#include "kq/properties/KQxPropertyGuards.h"

namespace
{

void RemovePropertiesNotIn(KQxPropertySet& source, KQxPropertySet& target)
{
    for (KQxProperty* property : target.AllProperties())
    {
        // A match under either name is enough to keep the property.
        if (!source.Property(property->Name()) && !source.Property(property->InternalName()))
            target.Remove(property);
    }
}

} // namespace

std::vector<KQxPropertySet*> KQxPropertyManager::AvailableSets()
{
    // Reading may add or remove sets, which would shift the indexes used below, so it is finished
    // first. The remote manager's sets are read too, because PropertySet can answer with them.
    const auto makeAvailable = [](KQxPropertySet& set) { set.MakePropertiesAvailable(); };
    ForEachSet(makeAvailable);
    if (const KQxPropertyManager* remote = GetRemoteManager())
        remote->ForEachSet(makeAvailable);

    std::vector<KQxPropertySet*> sets;
    // The count so far is the next index: with two sets it asks for 0, 1 and 2, and the null at 2
    // ends the loop.
    while (KQxPropertySet* set = PropertySet(sets.size()))
        sets.push_back(set);
    return sets;
}

KQxPropertySet& KQxPropertyManager::SetToCopyInto(const KQxPropertySet& source)
{
    // The raw lookup matters for an override manager: PropertySet could answer the remote
    // manager's set, and the copy would then change that one.
    KQxPropertySet* own = RawPropertySet(source.FmTid());
    return own ? *own : *CreateExternalPropertySet(source.InternalName(), source.FmTid(), false, true);
}

void KQxPropertyManager::CopyFrom(KQxPropertyManager* source, bool withOverride)
{
    if (!source || source == this || source->m_type != m_type || HasNestedPropertyManager() || m_components)
        return;
    for (KQxPropertySet* set : source->AvailableSets())
        SetToCopyInto(*set).CopyFrom(set, withOverride);
}

bool KQxPropertyManager::CanSyncFrom(const KQxPropertyManager* source) const
{
    return source && source != this && IsDefaultManager() && source->IsDefaultManager();
}

void KQxPropertyManager::SyncOriginValueFrom(KQxPropertyManager* source)
{
    if (!CanSyncFrom(source))
        return;
    const KQxPropertySuspendRevingPropMgr noRevisions(this);
    for (KQxPropertySet* set : source->AvailableSets())
    {
        KQxPropertySet& target = SetToCopyInto(*set);
        target.CopyFrom(set, false);
        if (target.CanCreateCustomProperties())
            RemovePropertiesNotIn(*set, target);
    }
}

void KQxPropertyManager::SyncAllOriginValueFrom(KQxPropertyManager* source)
{
    if (!CanSyncFrom(source))
        return;
    const KQxPropertySuspendRevingPropMgr noRevisions(this);
    SyncOriginValueFrom(source);
    for (KQxPropertyManager* nested : source->NestedManagers())
    {
        // Never null, since CanSyncFrom has made sure that this is a root; a missing manager is
        // made here.
        KQxPropertyManager* target = GetPropertyManager(nested->GetID());
        target->CopyFrom(nested, true);
        target->RemoveUnusedPropertySets(false);
    }
}
