/*
 * Builds the manager and the cache as a pair and drops them together; after Recreate the new
 * manager has neither host nor root until its Init runs.
 */
#include "kq/attributes/ATxAttribData.h"

#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/ATxCache.h"

ATxAttribData::ATxAttribData(const IFxAttribHost& host) : m_host(host)
{
    Create();
}

ATxAttribData::~ATxAttribData() = default;

void ATxAttribData::Discard()
{
    m_manager.reset();
    m_cache.reset();
}

void ATxAttribData::Recreate()
{
    Create();
    MarkChanged();
}

void ATxAttribData::Create()
{
    m_manager = std::make_unique<ATxAttribMgr>();
    m_cache = std::make_unique<ATxCache>(m_host);
}
