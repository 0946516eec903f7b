#pragma once

#include "platform/database/DMeNotifier.h"

class KQxProperty;
class KQxPropertyManager;

enum class ePropertyEvent : uint32_t
{
    kRevision = 4,       ///< The GUID of the event's property is renewed.
    kNestedManager = 16, ///< A nested manager is added or removed.
    kManager = 32
};

/// Posted to the subscribers of a manager, before and after the change.
class KQ_API KQxPropertyEvent : public DMeEvent
{
public:
    KQxPropertyEvent(KQxProperty* property, ePropertyEvent kind);
    KQxPropertyEvent(KQxPropertyManager* manager, KQxPropertyManager* nestedManager);

    /// Only events that name the same property are equal.
    bool Equal(const DMeEvent* other) const override;

    KQxProperty* Property() const { return m_property; }
    ePropertyEvent Kind() const { return m_kind; }
    /// That of the property, or else the nested manager.
    KQxPropertyManager* PropertyManager() const;

    /// Posts the event on both sides of the change.
    template <class Change>
    void Announce(Change change)
    {
        DMeNotifier::NotifyOf(*this, DMeNotifier::kBefore);
        change();
        DMeNotifier::NotifyOf(*this, DMeNotifier::kAfter);
    }

private:
    KQxProperty* m_property = nullptr;
    ePropertyEvent m_kind;
    KQxPropertyManager* m_nestedManager = nullptr;
};
