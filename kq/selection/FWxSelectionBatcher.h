#pragma once

#include "platform/Export.h"

class FWxSelectionSetObserver;

/// Brackets a batch of work. When the outermost batch ends, each registered observer gets one OnEndBatch and is then no
/// longer registered. Sets report as they always do.
class KQ_API FWxSelectionBatcher
{
public:
    FWxSelectionBatcher();
    FWxSelectionBatcher(const FWxSelectionBatcher&) = delete;
    FWxSelectionBatcher& operator=(const FWxSelectionBatcher&) = delete;
    ~FWxSelectionBatcher();

    static bool Batching();

    /// While a batch is ending, a new observer is still called, but none that has been called already.
    static void Register(FWxSelectionSetObserver* observer);
    static void Unregister(FWxSelectionSetObserver* observer);
};
