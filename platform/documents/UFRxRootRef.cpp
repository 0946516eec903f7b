/*
 * Passes the loss of a representation on in two hops that share one event code. `FireAll` posts it
 * with the representation as subject, each reference aimed there drops its target and posts it
 * again with itself as subject, and that reaches the reactors.
 */
#include "platform/documents/UFRxRootRef.h"

namespace
{

constexpr uint32_t kTargetLost = 0x52;

void PostLoss(const void* subject)
{
    DMeEvent event(subject, kTargetLost);
    DMeNotifier::NotifyOf(event, DMeNotifier::kBefore);
}

template <class Action>
DMeSubscription::Handler OnLoss(Action action)
{
    // Other events of the same subject reach this handler too, hence the test of the code.
    return [action](const DMeEvent& event, uint64_t) {
        if (event.Code() == kTargetLost)
            action();
    };
}

} // namespace

void UFRxRootRef::SetTarget(const UFRxRep* target)
{
    m_subscription.reset();
    if (target)
        m_subscription.emplace(target, DMeNotifier::kBefore, OnLoss([this] { Fire(); }));
}

void UFRxRootRef::FireAll(const UFRxRep& target)
{
    PostLoss(&target);
}

void UFRxRootRef::Fire()
{
    // Cleared before posting, so that a target set by a reactor during the event is kept.
    SetTarget(nullptr);
    PostLoss(this);
}

UFRxRefReactor::UFRxRefReactor(const UFRxRootRef& reference)
    : m_subscription(&reference, DMeNotifier::kBefore, OnLoss([this] { OnTargetLost(); }))
{}
