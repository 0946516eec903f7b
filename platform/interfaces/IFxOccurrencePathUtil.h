#pragma once

#include "platform/documents/UFRxPassiveOccPath.h"
#include "platform/interfaces/IFxInterface.h"

class KQxPath;

inline constexpr HNxGUID HNxGuidForIFxOccurrencePathUtil("ADF0A5CA-B0C0-4F49-A918-C250FBC9DA7D");

/// Converts between occurrences and their ids.
class KQ_API IFxOccurrencePathUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxOccurrencePathUtil;

    /// From the path's passive form.
    virtual void FillOccurrencePath(KQxPath& path) = 0;

    /// From the path's occurrence form.
    virtual void FillPassivePath(KQxPath& path) = 0;

    /// The database of each level that the ids lead through, below the start.
    virtual std::vector<DMeDatabase*> GetDatabaseChain(const UFRxPassiveOccPath& ids, DMeDatabase* start) = 0;
};
