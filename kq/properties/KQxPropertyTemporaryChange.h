#pragma once

#include "kq/properties/KQxProperty.h"

#include <map>

class UFRxRep;

/// Puts a property's original value and its state back at the end. Of two on one property, the later replaces what the
/// earlier has saved. The property may be null, and must otherwise outlive the object.
class KQ_API KQxPropertyTemporaryChange
{
public:
    /// @param restoreWithReport whether putting the value back renews the revision and is reported, as a change is.
    KQxPropertyTemporaryChange(KQxProperty* property, bool restoreWithReport);
    KQxPropertyTemporaryChange(const KQxPropertyTemporaryChange&) = delete;
    KQxPropertyTemporaryChange& operator=(const KQxPropertyTemporaryChange&) = delete;
    virtual ~KQxPropertyTemporaryChange();

    /// Restores early. False when nothing is saved for the property.
    static bool RestorePropertyValue(KQxProperty* property, bool withReport);

protected:
    /// Has what was saved restored into another property, or for null into none.
    void Follow(KQxProperty* successor);

private:
    struct Saved
    {
        KQxPropVariant value;
        ScopedVariant foreignValue;
        uint32_t state = 0;
    };

    static std::map<const KQxProperty*, Saved> m_cachePropertyMap;

    KQxProperty* m_property;
    bool m_restoreWithReport;
};

struct KQxPropertyIdentifier
{
    GUID fmtid;
    PROPID id = 0;
    UFRxRep* rep = nullptr;
};

/// A temporary change that outlasts the replacement of a level of detail's manager, by finding the property again.
class KQ_API KQxPropertyIdentifiedTemporaryChange : public KQxPropertyTemporaryChange
{
public:
    KQxPropertyIdentifiedTemporaryChange(KQxProperty* property, bool restoreWithReport);
    ~KQxPropertyIdentifiedTemporaryChange() override;

private:
    DMeRef<KQxProperty> m_original;
    std::optional<KQxPropertyIdentifier> m_identifier;
};

/// Ends its temporary changes in the order in which they were handed in.
class KQ_API KQxPropertyTemporaryChangeSet
{
public:
    KQxPropertyTemporaryChangeSet() = default;
    ~KQxPropertyTemporaryChangeSet();

    /// Takes the change over.
    void Cache(KQxPropertyTemporaryChange* change) { m_changes.emplace_back(change); }

private:
    std::vector<std::unique_ptr<KQxPropertyTemporaryChange>> m_changes;
};
