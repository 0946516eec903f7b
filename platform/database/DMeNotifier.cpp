#include "platform/database/DMeNotifier.h"

#include "platform/database/DMeRegistry.h"

using Subscriptions = DMeRegistry<DMeSubscription>;

bool DMeEvent::Equal(const DMeEvent* other) const
{
    return other && m_subject == other->m_subject && m_code == other->m_code;
}

DMeEvent* DMeEvent::Clone() const
{
    return new DMeEvent(*this);
}

void DMeNotifier::NotifyOf(DMeEvent& event, uint64_t phases)
{
    const auto isInterested = [&](const DMeSubscription& subscription) {
        return subscription.m_subject == event.Subject() && (subscription.m_phases & phases) != 0;
    };
    Subscriptions::ForEach(isInterested, [&](const DMeSubscription& subscription) {
        // A copy, since the handler may end its own subscription.
        const DMeSubscription::Handler handler = subscription.m_handler;
        handler(event, phases);
    });
}

DMeSubscription::DMeSubscription(const void* subject, uint64_t phases, Handler handler)
    : m_subject(subject), m_phases(phases), m_handler(std::move(handler))
{
    Subscriptions::Add(this);
}

DMeSubscription::~DMeSubscription()
{
    Subscriptions::Remove(this);
}

void DMe::NotifyOfDelete(const void* object)
{
    DMeEvent event(object, DMeEvent::kDeleted);
    DMeNotifier::NotifyOf(event, DMeNotifier::kAfter);
}
