#pragma once

#include "platform/documents/UFRxRootRef.h"

class KQxPropMgrCacheEntry;
class KQxPropertyManager;

/// Ties an entry of the manager cache to the open document whose manager it lends.
class KQxPropMgrRootRef : public UFRxRootRef
{
public:
    void Follow(const KQxPropertyManager& manager, KQxPropMgrCacheEntry& entry);

    /// Null unless a document is followed.
    KQxPropMgrCacheEntry* FollowedEntry() const { return m_followedEntry; }

private:
    KQxPropMgrCacheEntry* m_followedEntry = nullptr;
};

/// Invalidates the followed entry when the reference fires.
class KQxPropMgrRootRefReactor final : public UFRxRefReactor
{
public:
    explicit KQxPropMgrRootRefReactor(const KQxPropMgrRootRef& reference)
        : UFRxRefReactor(reference), m_reference(reference)
    {}

    void OnTargetLost() override;

private:
    const KQxPropMgrRootRef& m_reference;
};
