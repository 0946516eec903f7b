#include "kq/properties/KQxCleanCustomPropsWithChangedType.h"

#include "platform/documents/UFRxDocument.h"
#include "platform/documents/UFRxFactory.h"

namespace
{

KQxCleanCustomPropsWithChangedType* g_active = nullptr;

} // namespace

KQxCleanCustomPropsWithChangedType::KQxCleanCustomPropsWithChangedType(UFRxRep* rep) : m_rep(rep)
{
    g_active = this;
}

KQxCleanCustomPropsWithChangedType::~KQxCleanCustomPropsWithChangedType()
{
    if (!m_names.empty() && m_rep && m_rep->Document()->IsLODDoc())
        m_rep->Document()->GetFactory()->Table().CacheChangedTypeProps(m_names);
    g_active = nullptr;
}

void KQxCleanCustomPropsWithChangedType::Collect(const std::wstring& name)
{
    if (g_active)
        g_active->m_names.insert(name);
}
