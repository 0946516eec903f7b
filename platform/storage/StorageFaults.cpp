/*
 * Check asks the injector of the object that g_active points to, and answers S_OK while that
 * pointer is null.
 */
#include "platform/storage/StorageFaults.h"

#include <utility>

namespace
{

const StorageFaults* g_active = nullptr;

} // namespace

StorageFaults::StorageFaults(Injector injector) : m_injector(std::move(injector)), m_innermost(g_active, this) {}

HRESULT StorageFaults::Check(std::string_view call)
{
    return g_active ? g_active->m_injector(call) : S_OK;
}
