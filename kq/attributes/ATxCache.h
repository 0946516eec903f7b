#pragma once

#include "kq/attributes/AttributeCache.h"
#include "platform/database/DMeTransactionManager.h"

class IFxAttribHost;
class IFxNamingService;
class IUnknown;

/// What one document remembers between operations: the naming context that is loaded, and the objects of its proxies.
/// Objects that are named in the context stay known across transactions; the others do not.
class ATxCache final : public DMeTxnObserver
{
public:
    explicit ATxCache(const IFxAttribHost& host) : m_host(host) {}

    /// 0 when no context is loaded.
    uint32_t SharedContext() const { return m_sharedContext; }
    void RegisterContext(uint32_t context);

    /// Notes that the context has changed in the current transaction.
    void StampContext() { m_contextStamp = CurrentTransactionId(); }

    /// False once a key has been made in the context only for a query.
    bool IsContextClean() const { return m_isContextClean; }
    void MarkContextQueried() { m_isContextClean = false; }

    /// Releases the shared context, so that the next operation loads it from the blob.
    void EndNamingContext();

    /// The naming interface of the host's service, or null. A host keeps its service, so this is worked out once.
    IFxNamingService* NamingInterfaceOf(IUnknown* service);

    const KQxPathedObject* ObjectOf(const ATxProxy& proxy);
    ATxProxy* ProxyOf(const KQxPathedObject& object);
    size_t CountOf(int32_t objectType, bool usesContext) { return Half(usesContext).CountOf(objectType); }
    void Insert(ATxProxy& proxy, const KQxPathedObject& object);
    void BeforeTypeChange(const ATxProxy& proxy, int32_t newType);
    void Remove(const ATxProxy& proxy);
    void Purge(const DMeDatabase* database);

    void OnCommitted() override { m_transactionHalf.Clear(); }
    void OnAborted(const DMeTransaction& transaction) override { OnUndone(transaction); }
    void OnUndone(const DMeTransaction& transaction) override;
    void OnRedone() override;

private:
    AttributeCache& Half(bool usesContext) { return usesContext ? m_contextHalf : m_transactionHalf; }
    void ClearHalves();

    const IFxAttribHost& m_host;
    uint32_t m_contextStamp = 0;
    uint32_t m_sharedContext = 0;
    bool m_isContextClean = true;
    IUnknown* m_service = nullptr;
    IFxNamingService* m_namingInterface = nullptr;
    AttributeCache m_contextHalf{AttributeCache::Lifetime::kLasting};
    AttributeCache m_transactionHalf{AttributeCache::Lifetime::kOneTransaction};
};
