#include "platform/database/DMeTemplateMgr.h"

#include "platform/util/InstanceRegistry.h"

DMeTemplateMgr::DMeTemplateMgr(Kind kind) : m_kind(kind)
{
    InstanceRegistry<DMeTemplateMgr>::Add(this);
}

DMeTemplateMgr::~DMeTemplateMgr()
{
    InstanceRegistry<DMeTemplateMgr>::Remove(this);
}

DMeTemplateMgr* DMeTemplateMgr::Get(Kind kind)
{
    return InstanceRegistry<DMeTemplateMgr>::Find(kind, &DMeTemplateMgr::GetKind);
}
