#include "kq/attributes/ATxProxyMgr.h"

#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxCache.h"
#include "kq/attributes/ATxProxyIndex.h"

#include <algorithm>

ATxProxyMgr::ATxProxyMgr() = default;

ATxProxyMgr::~ATxProxyMgr() = default;

ATxProxyMgr* ATxProxyMgr::Create(DMeSegment* segment)
{
    return new (segment ? segment : DMe::CreateTransactingTransientSegment()) ATxProxyMgr;
}

HRESULT ATxProxyMgr::CopyProxyInto(const ATxProxy* source, ATxProxy*& copy)
{
    if (!source)
        return E_INVALIDARG;
    copy = AppendProxy(source->ObjectType(), source->Key(), source->UsesContext());
    if (!copy)
        return E_OUTOFMEMORY;
    copy->CopyFieldsFrom(*source);
    copy->AddCopiesOfSets(*source);
    return S_OK;
}

HRESULT ATxProxyMgr::DeleteProxy(ATxProxy* proxy)
{
    // Searching from the end lets the whole list be deleted, last first, in linear time.
    const auto found = std::find(m_proxies.rbegin(), m_proxies.rend(), proxy);
    if (found == m_proxies.rend())
        return S_OK;

    const auto entry = found.base() - 1;
    if (ATxCache* cache = ATxAttribHost::CacheOf(DMe::InterfaceOf<IFxAttribHost>(this)))
        cache->Remove(*proxy);
    if (m_index)
        m_index->Remove(*proxy, static_cast<size_t>(entry - m_proxies.begin()));
    m_proxies.erase(entry);
    DMe::Delete(proxy);
    return S_OK;
}

HRESULT ATxProxyMgr::MigrateProxyFrom(const KQxPathedObject* object, int32_t oldType, int32_t newType)
{
    if (!object || object->IsNull())
        return E_INVALIDARG;
    if (newType == 0)
        newType = object->Type();
    if (newType == oldType)
        return S_OK;
    auto* host = DMe::InterfaceOf<IFxAttribHost>(object->Database());
    if (!host)
        return E_FAIL;

    ATxProxy* oldProxy = nullptr;
    if (const HRESULT result = FindByResolving(host, *object, oldType, oldProxy); !oldProxy)
        return result;
    ATxProxy* newProxy = nullptr;
    if (const HRESULT result = FindByResolving(host, *object, newType, newProxy); Failed(result))
        return result;

    if (!newProxy)
    {
        ChangeObjectType(*host, *oldProxy, newType);
        return S_OK;
    }
    newProxy->AddCopiesOfSets(*oldProxy);
    return DeleteProxy(oldProxy);
}

ATxProxy* ATxProxyMgr::AppendProxy(int32_t type, ByteView key, bool usesContext)
{
    try
    {
        auto* proxy = new (GetSegment()) ATxProxy(type, key, usesContext);
        proxy->Claim();
        return m_proxies.emplace_back(proxy);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void ATxProxyMgr::ChangeObjectType(IFxAttribHost& host, ATxProxy& proxy, int32_t type)
{
    if (ATxCache* cache = ATxAttribHost::CacheOf(&host))
        cache->BeforeTypeChange(proxy, type);
    m_index.reset();
    proxy.m_objectType = type;
}

const ATxCandidates& ATxProxyMgr::CandidatesOf(int32_t type)
{
    if (!m_index)
        m_index = std::make_unique<ATxProxyIndex>();
    return m_index->Candidates(m_proxies, type);
}

void ATxProxyMgr::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeIDed::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    for (const ATxProxy* proxy : m_proxies)
        children.Add(proxy);
}

void ATxProxyMgr::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    attributes.Add(L"RevisionGUID", m_revision);
}
