#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>

/// Something that happens to a subject. The subject is only an address to subscribe to, and may be null.
class KQ_API DMeEvent
{
public:
    /// The code of the event that DMe::NotifyOfDelete posts.
    static constexpr uint32_t kDeleted = 0xFFFFFFFF;

    DMeEvent(const void* subject, uint32_t code) : m_subject(subject), m_code(code) {}
    DMeEvent(const DMeEvent&) = default;
    DMeEvent& operator=(const DMeEvent&) = default;
    virtual ~DMeEvent() = default;

    /// Whether subject and code are the same.
    virtual bool Equal(const DMeEvent* other) const;

    /// A copy, which the caller owns.
    virtual DMeEvent* Clone() const;

    const void* Subject() const { return m_subject; }
    uint32_t Code() const { return m_code; }

private:
    const void* m_subject;
    uint32_t m_code;
};

/// Delivers events at once, on the caller's thread, in the order of subscription.
class KQ_API DMeNotifier
{
public:
    static constexpr uint64_t kBefore = 0x1555555555555555;
    static constexpr uint64_t kAfter = 0x2AAAAAAAAAAAAAAA;

    /// Calls the subscribers of the event's subject whose phases share a bit with these. Those who subscribe meanwhile
    /// are not called.
    static void NotifyOf(DMeEvent& event, uint64_t phases);
};

/// Receives the events of one subject for as long as it lives. A handler may end or begin subscriptions, its own too.
class KQ_API DMeSubscription
{
public:
    using Handler = std::function<void(DMeEvent& event, uint64_t phases)>;

    DMeSubscription(const void* subject, uint64_t phases, Handler handler);
    DMeSubscription(const DMeSubscription&) = delete;
    DMeSubscription& operator=(const DMeSubscription&) = delete;
    ~DMeSubscription();

private:
    friend class DMeNotifier;

    const void* m_subject;
    uint64_t m_serial;
    uint64_t m_phases;
    Handler m_handler;
};

namespace DMe
{

/// Tells the object's subscribers, in the after phase, that it is being destroyed.
KQ_API void NotifyOfDelete(const void* object);

} // namespace DMe
