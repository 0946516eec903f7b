/*
 * Builds the events posted around a change to a property or to a manager, and decides when two of
 * them count as the same.
 */
#include "kq/properties/KQxPropertyEvent.h"

#include "kq/properties/KQxProperty.h"

// The property must not be null, since its manager is asked for at once.
KQxPropertyEvent::KQxPropertyEvent(KQxProperty* property, ePropertyEvent kind)
    : DMeEvent(property->PropertyManager(), static_cast<uint32_t>(kind)), m_property(property), m_kind(kind)
{}

KQxPropertyEvent::KQxPropertyEvent(KQxPropertyManager* manager, KQxPropertyManager* nestedManager)
    : DMeEvent(manager, static_cast<uint32_t>(ePropertyEvent::kNestedManager)),
      m_kind(nestedManager ? ePropertyEvent::kNestedManager : ePropertyEvent::kManager),
      m_nestedManager(nestedManager)
{}

// An event without a property equals no other, not even itself.
bool KQxPropertyEvent::Equal(const DMeEvent* other) const
{
    const auto* event = dynamic_cast<const KQxPropertyEvent*>(other);
    return event && DMeEvent::Equal(other) && m_property && m_property == event->m_property;
}

KQxPropertyManager* KQxPropertyEvent::PropertyManager() const
{
    return m_property ? m_property->PropertyManager() : m_nestedManager;
}
