#pragma once

#include "platform/Export.h"

#include <utility>

/// An object that stands in one list only, which claims it. Should a damaged file name it twice, deleting it through
/// one entry would leave the other dangling; so the first list to be loaded keeps it.
class KQ_API KQxListEntry
{
public:
    /// @return false when it has been claimed before.
    bool Claim() { return !std::exchange(m_isClaimed, true); }

    /// Stays true when the object leaves its list.
    bool IsClaimed() const { return m_isClaimed; }

private:
    bool m_isClaimed = false;
};
