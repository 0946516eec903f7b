#pragma once

#include "platform/database/DMeJournal.h"

class ATxAttribMgr;
class ATxCache;
class IFxAttribHost;

/// The manager and the cache of an attribute host, which the database may have made afresh.
class ATxAttribData final : public DMeTransactedData
{
public:
    explicit ATxAttribData(const IFxAttribHost& host);
    ~ATxAttribData() override;

    /// Null between Discard and Recreate.
    /// @{
    ATxAttribMgr* Manager() const { return m_manager.get(); }
    ATxCache* Cache() const { return m_cache.get(); }
    /// @}

    void Discard() override;
    void Recreate() override;

private:
    void Create();

    const IFxAttribHost& m_host;
    std::unique_ptr<ATxAttribMgr> m_manager;
    std::unique_ptr<ATxCache> m_cache;
};
