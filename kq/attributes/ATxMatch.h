#pragma once

#include "platform/database/DMeAllocator.h"

class ATxAttribute;
class ATxAttributeSet;
class ATxProxy;

/// Names an attribute, a set or a proxy. The levels below the one that is meant are null; each operation says whether
/// it fills in those above.
struct ATxMatch
{
    ATxAttribute* attribute = nullptr;
    ATxAttributeSet* set = nullptr;
    ATxProxy* proxy = nullptr;

    bool operator==(const ATxMatch&) const = default;
};

/// Operations append to such a list; none clears it first.
using ATxMatches = DMeVector<ATxMatch>;
