#include "platform/database/DMeTemplateMgr.h"

#include "platform/database/DMeRegistry.h"

using Registry = DMeRegistry<DMeTemplateMgr>;

DMeTemplateMgr::DMeTemplateMgr(Kind kind) : m_kind(kind)
{
    Registry::Add(this);
}

DMeTemplateMgr::~DMeTemplateMgr()
{
    Registry::Remove(this);
}

DMeTemplateMgr* DMeTemplateMgr::Get(Kind kind)
{
    return Registry::Find(kind, &DMeTemplateMgr::GetKind);
}
