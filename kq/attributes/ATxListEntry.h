#pragma once

#include "platform/Export.h"

#include <utility>

/// An object that stands in one list only. Should a damaged file name it twice, deleting it through one entry would
/// leave the other dangling; so the first list to be loaded claims it.
class KQ_API ATxListEntry
{
public:
    /// @return false when it has been claimed before.
    bool Claim() { return !std::exchange(m_isClaimed, true); }

private:
    bool m_isClaimed = false;
};
