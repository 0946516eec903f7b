#pragma once

#include "platform/database/DMeNotifier.h"

#include <optional>

class UFRxRep;

/// A reference to a representation from outside any document. It does not keep its target open: it fires, and loses the
/// target, when the representation closes, gets another path or has its property manager replaced.
class KQ_API UFRxRootRef
{
public:
    UFRxRootRef() = default;
    UFRxRootRef(const UFRxRootRef&) = delete;
    UFRxRootRef& operator=(const UFRxRootRef&) = delete;

    /// With null it has none.
    void SetTarget(const UFRxRep* target);

    /// Fires every reference to the representation. A host calls it before it destroys the property manager.
    static void FireAll(const UFRxRep& target);

private:
    void Fire();

    std::optional<DMeSubscription> m_subscription;
};

/// Is told when a reference fires. The reference must outlive it.
class KQ_API UFRxRefReactor
{
public:
    explicit UFRxRefReactor(const UFRxRootRef& reference);
    virtual ~UFRxRefReactor() = default;

    virtual void OnTargetLost() = 0;

private:
    DMeSubscription m_subscription;
};
