/*
 * Delivers events through one map, ordered by subject and then by serial, so that the
 * subscriptions of a subject lie together in the order of their making. A subscription enters
 * itself when made and leaves when destroyed, while delivery steps from key to key.
 */
#include "platform/database/DMeNotifier.h"

#include "platform/util/Immortal.h"

#include <map>

namespace
{

using SubjectAndSerial = std::pair<const void*, uint64_t>;

uint64_t g_lastSerial = 0;

std::map<SubjectAndSerial, const DMeSubscription*>& Subscriptions()
{
    static const Immortal<std::map<SubjectAndSerial, const DMeSubscription*>> subscriptions;
    return *subscriptions;
}

} // namespace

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
    // Fixes the end before any handler runs: if the last serial is 7, a subscription made by a
    // handler gets 8 and sorts past this key. Serials start at 1, so the search from 0 finds the
    // subject's first one.
    const SubjectAndSerial newest{event.Subject(), g_lastSerial};
    for (SubjectAndSerial served{event.Subject(), 0};;)
    {
        // Looked up afresh, and the handler copied, since a handler may end any subscription.
        const auto next = Subscriptions().upper_bound(served);
        if (next == Subscriptions().end() || next->first > newest)
            return;
        served = next->first;
        if ((next->second->m_phases & phases) != 0)
            DMeSubscription::Handler{next->second->m_handler}(event, phases);
    }
}

DMeSubscription::DMeSubscription(const void* subject, uint64_t phases, Handler handler)
    : m_subject(subject), m_serial(++g_lastSerial), m_phases(phases), m_handler(std::move(handler))
{
    // The map holds this very address, so a subscription must stay where it was made.
    Subscriptions()[{m_subject, m_serial}] = this;
}

DMeSubscription::~DMeSubscription()
{
    Subscriptions().erase({m_subject, m_serial});
}

void DMe::NotifyOfDelete(const void* object)
{
    DMeEvent event(object, DMeEvent::kDeleted);
    DMeNotifier::NotifyOf(event, DMeNotifier::kAfter);
}
