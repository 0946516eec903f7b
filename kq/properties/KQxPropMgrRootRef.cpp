#include "kq/properties/KQxPropMgrRootRef.h"

#include "kq/properties/KQxPropMgrCache.h"
#include "platform/documents/UFRxRep.h"

void KQxPropMgrRootRef::Follow(const KQxPropertyManager& manager, KQxPropMgrCacheEntry& entry)
{
    SetTarget(UFRx::RepOf(&manager));
    m_followedEntry = &entry;
}

void KQxPropMgrRootRefReactor::OnTargetLost()
{
    if (KQxPropMgrCacheEntry* entry = m_reference.FollowedEntry())
        entry->Invalidate();
}
