/*
 * Keeps one document's loaded naming context and two stores of proxy objects, one for objects
 * named in the context and one for the rest. Lookups and changes are routed to a store by whether
 * the proxy or object uses the context. The transaction callbacks empty the stores and release the
 * context when its content may no longer match the document.
 */
#include "kq/attributes/ATxCache.h"

#include "kq/attributes/ATxIdentityKind.h"
#include "kq/attributes/ATxProxy.h"
#include "platform/interfaces/IFxAttribHost.h"
#include "platform/interfaces/IFxNamingService.h"

void ATxCache::RegisterContext(uint32_t context)
{
    // A context that was never saved is replaced by a new one, and nobody else could release it.
    if (context != m_sharedContext)
        EndNamingContext();
    // Must follow the release above, which works on m_sharedContext and would otherwise release
    // the new context and reset it to 0.
    m_sharedContext = context;
    m_isContextClean = true;
    StampContext();
}

void ATxCache::EndNamingContext()
{
    if (ComPtr<IUnknown> service; m_sharedContext != 0 && m_host.GetNamingService(service))
    {
        if (IFxNamingService* naming = NamingInterfaceOf(service.Get()))
            naming->ReleaseContext(m_sharedContext);
    }
    m_contextStamp = 0;
    m_sharedContext = 0;
    m_isContextClean = true;
}

IFxNamingService* ATxCache::NamingInterfaceOf(IUnknown* service)
{
    // The cast is repeated only when the service pointer changes, and a failed cast is remembered
    // as null as well.
    if (service != m_service)
    {
        m_service = service;
        m_namingInterface = dynamic_cast<IFxNamingService*>(service);
    }
    return m_namingInterface;
}

const KQxPathedObject* ATxCache::ObjectOf(const ATxProxy& proxy)
{
    return Half(proxy.UsesContext()).ObjectOf(proxy);
}

ATxProxy* ATxCache::ProxyOf(const KQxPathedObject& object)
{
    // Insert chooses the store by the proxy and this lookup by the object, so an entry is found
    // only when the two agree on using the context.
    return Half(NeedsNamingContext(object)).ProxyOf(object);
}

void ATxCache::Insert(ATxProxy& proxy, const KQxPathedObject& object)
{
    Half(proxy.UsesContext()).Insert(proxy, object);
}

void ATxCache::BeforeTypeChange(const ATxProxy& proxy, int32_t newType)
{
    Half(proxy.UsesContext()).BeforeTypeChange(proxy, newType);
}

void ATxCache::Remove(const ATxProxy& proxy)
{
    Half(proxy.UsesContext()).Remove(proxy);
}

void ATxCache::Purge(const DMeDatabase* database)
{
    m_transactionHalf.Purge(database);
    m_contextHalf.Purge(database);
}

void ATxCache::OnUndone(const DMeTransaction& transaction)
{
    ClearHalves();
    // A context last stamped in transaction 7 is dropped when 7 is undone, but survives the
    // undoing of 8.
    if (m_contextStamp == transaction.Id())
        EndNamingContext();
}

void ATxCache::OnRedone()
{
    ClearHalves();
    // No transaction is passed to compare with the stamp, so the context goes in any case.
    EndNamingContext();
}

void ATxCache::ClearHalves()
{
    m_contextHalf.Clear();
    m_transactionHalf.Clear();
}
