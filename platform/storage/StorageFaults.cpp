#include "platform/storage/StorageFaults.h"

#include <utility>

namespace
{
const StorageFaults* g_active = nullptr;
}

StorageFaults::StorageFaults(Injector injector)
    : m_injector(std::move(injector)), m_enclosing(std::exchange(g_active, this))
{}

StorageFaults::~StorageFaults()
{
    g_active = m_enclosing;
}

HRESULT StorageFaults::Check(std::string_view call)
{
    return g_active ? g_active->m_injector(call) : S_OK;
}
