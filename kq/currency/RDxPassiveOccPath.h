#pragma once

#include "platform/documents/UFRxPassiveOccPath.h"

class KQxPath;

/// The passive form of a `KQxPath`, as it is exchanged with the host.
class KQ_API RDxPassiveOccPath : public UFRxPassiveOccPath
{
public:
    RDxPassiveOccPath() = default;
    RDxPassiveOccPath(const UFRxPassiveOccPath& path) : UFRxPassiveOccPath(path) {}
    explicit RDxPassiveOccPath(const std::vector<uint32_t>& ids) : UFRxPassiveOccPath(ids) {}
    explicit RDxPassiveOccPath(const KQxPath& path);

    /// Replaces the target by the path that these ids take from the database. Without the host's service that path has
    /// the ids, but no levels.
    void ConvertTo(KQxPath& target, DMeDatabase* start) const;
};
