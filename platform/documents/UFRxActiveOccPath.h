#pragma once

#include "platform/database/DMeRef.h"
#include "platform/documents/UFRxPassiveOccPath.h"

/// The way down an assembly as its live occurrences, each with its id.
class UFRxActiveOccPath
{
public:
    void Append(DMeRef<DMeIDed> occurrence, uint32_t id)
    {
        m_occurrences.push_back(occurrence);
        m_ids.Append(id);
    }

    /// From the top down.
    const std::vector<DMeRef<DMeIDed>>& Occurrences() const { return m_occurrences; }
    const UFRxPassiveOccPath& PassiveOccPath() const { return m_ids; }

private:
    std::vector<DMeRef<DMeIDed>> m_occurrences;
    UFRxPassiveOccPath m_ids;
};
