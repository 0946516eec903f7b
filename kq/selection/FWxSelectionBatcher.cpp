#include "kq/selection/FWxSelectionBatcher.h"

#include "kq/selection/FWxSelectionSetObserver.h"
#include "platform/util/Immortal.h"
#include "platform/util/Lookup.h"
#include "platform/util/ScopeGuards.h"

#include <list>

namespace
{

using Observers = std::list<FWxSelectionSetObserver*>;

struct BatchRegistry
{
    Observers waiting;
    Observers called; ///< While a batch ends: so that one who registers again in its call is not called for ever.
    uint32_t depth = 0;
    bool isEnding = false;
};

/// Static observers unregister while the process ends.
BatchRegistry& Registry()
{
    static const Immortal<BatchRegistry> registry;
    return *registry;
}

} // namespace

FWxSelectionBatcher::FWxSelectionBatcher()
{
    ++Registry().depth;
}

FWxSelectionBatcher::~FWxSelectionBatcher()
{
    BatchRegistry& registry = Registry();
    if (--registry.depth != 0 || registry.isEnding)
        return;

    const ScopedValue ending(registry.isEnding, true);
    while (!registry.waiting.empty())
    {
        registry.called.splice(registry.called.end(), registry.waiting, registry.waiting.begin());
        registry.called.back()->OnEndBatch();
    }
    registry.called.clear();
}

bool FWxSelectionBatcher::Batching()
{
    return Registry().depth != 0;
}

void FWxSelectionBatcher::Register(FWxSelectionSetObserver* observer)
{
    BatchRegistry& registry = Registry();
    if (observer && !HNx::Contains(registry.waiting, observer) && !HNx::Contains(registry.called, observer))
        registry.waiting.push_back(observer);
}

void FWxSelectionBatcher::Unregister(FWxSelectionSetObserver* observer)
{
    Registry().waiting.remove(observer);
    Registry().called.remove(observer);
}
