#pragma once

#include "platform/Export.h"

#include <string>

class DMePropertyStorage;
class DMeSegment;
class IStorage;
class KQxPropertyChangeData;
class KQxPropertyManager;

/// All that a property manager knows of its document.
class KQ_API KQxPropertySupport
{
public:
    virtual ~KQxPropertySupport() = default;

    /// Where the manager and its objects live.
    virtual DMeSegment* GetSegment() = 0;

    /// The document has property changes that are not saved.
    virtual void SetDirty() = 0;

    /// May be null.
    virtual IStorage* GetIStorage() = 0;
    virtual DMePropertyStorage& GetPropertyStorage() = 0;

    /// The manager that an override manager overrides, by the latter's ID without its "P"; null when there is none.
    virtual KQxPropertyManager* GetRemoteManager(const std::wstring& /*instanceId*/) { return nullptr; }

    /// Whether overrides can be stored. If not, a write makes each the original of its property.
    virtual bool SupportPropertyOverride() = 0;

    virtual void OnPropertyChanged(const KQxPropertyChangeData* change) = 0;

    /// For the host to call on the manager of a new document.
    virtual void _SetInitialValues(KQxPropertyManager*) {}

    /// While this is true, the renewal of a revision posts no event.
    virtual bool MakingTempPropChanges() { return false; }
};
