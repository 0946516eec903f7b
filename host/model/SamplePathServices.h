/*
 * Declares two host services that convert paths: one works from the nodes of a path, the other
 * also from its list of ids. Both inherit KQxPathService privately, so callers see just the
 * interface functions.
 */
#pragma once

#include "host/SampleHost.h"
#include "kq/currency/KQxPathService.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxAssemblyPathUtil.h"
#include "platform/interfaces/IFxOccurrencePathUtil.h"

// The conversions between the forms of a path through `SampleAssembly` documents. They stop at an id that names no
// occurrence.

class SampleAssemblyPathUtil : public SampleHostService, public IFxAssemblyPathUtil, private KQxPathService
{
public:
    void FillOccurrencePath(KQxPath& path) override;
    void FillAssemblyPath(KQxPath& path) override;
    UFRxActiveOccPath GetActiveOccPath(const KQxPath& path) override;
    // The argument is overwritten even when the answer is false, so check the answer before using
    // the ids.
    bool GetPassiveOccPath(const KQxPath& path, UFRxPassiveOccPath& passive) override;

private:
    // Takes a reference to this service, so it is a member and lasts no longer than the service
    // does.
    DMeStaticInterface m_offer{kId, *this};
};

class SampleOccurrencePathUtil : public SampleHostService, public IFxOccurrencePathUtil, private KQxPathService
{
public:
    void FillOccurrencePath(KQxPath& path) override;
    void FillPassivePath(KQxPath& path) override;
    std::vector<DMeDatabase*> GetDatabaseChain(const UFRxPassiveOccPath& ids, DMeDatabase* start) override;

private:
    DMeStaticInterface m_offer{kId, *this};
};
