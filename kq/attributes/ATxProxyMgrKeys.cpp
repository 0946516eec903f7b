// The operations of the proxy manager that go through the naming service.

#include "kq/attributes/ATxIdentityKind.h"
#include "kq/attributes/ATxLiveCtxt.h"
#include "kq/attributes/ATxProxyIndex.h"
#include "kq/attributes/ATxProxyMgr.h"

#include <algorithm>

namespace
{

using enum ATxLiveCtxt::KeyPurpose;
using enum ATxLiveCtxt::ReuseCheck;

HRESULT Resolve(ATxLiveCtxt& context, ATxProxy& proxy, KQxPathedObject& object, void* passThrough = nullptr)
{
    if (const KQxPathedObject* cached = context.CachedObjectOf(proxy))
    {
        object = *cached;
        return S_OK;
    }
    if (proxy.HasOversizedKey())
        return E_FAIL;
    const HRESULT result = context.ResolveKey(proxy.Key(), object, passThrough);
    if (result == S_OK)
        context.Cache(proxy, object);
    return result;
}

/// Appends an object for each proxy: the null object where the proxy does not resolve.
void ResolveKeyedProxies(ATxLiveCtxt& context, std::span<ATxProxy* const> proxies, KQxPathedObjects& objects)
{
    const KQxPathedObject nullObject;
    for (ATxProxy* proxy : proxies)
    {
        if (Resolve(context, *proxy, objects.emplace_back(nullObject)) != S_OK)
            objects.back() = nullObject;
    }
}

/// Finds the proxies that objects have already. The candidates are resolved once, and only if some key is not theirs.
class ExistingProxies
{
public:
    ExistingProxies(ATxLiveCtxt& context, const ATxCandidates& candidates)
        : m_context(context), m_candidates(candidates)
    {}

    ATxProxy* Find(const KQxPathedObject& object, ByteView key)
    {
        if (ATxProxy* proxy = m_candidates.WithKey(key))
            return proxy;
        if (!std::exchange(m_isResolved, true))
            ResolveCandidates();
        const auto found = m_byObject.find(object);
        return found == m_byObject.end() ? nullptr : found->second;
    }

private:
    void ResolveCandidates()
    {
        const std::vector<ATxProxy*> candidates = m_candidates.All();
        KQxPathedObjects objects;
        ResolveKeyedProxies(m_context, candidates, objects);
        for (size_t i = 0; i < objects.size(); ++i)
        {
            if (objects[i].IsNotNull())
                m_byObject.try_emplace(objects[i], candidates[i]);
        }
    }

    ATxLiveCtxt& m_context;
    const ATxCandidates& m_candidates;
    std::map<KQxPathedObject, ATxProxy*> m_byObject;
    bool m_isResolved = false;
};

} // namespace

HRESULT ATxProxyMgr::AddProxy(IFxAttribHost* host, const KQxPathedObject* object, int32_t type, ATxProxy*& proxy)
{
    if (!object)
        return E_INVALIDARG;
    ATxLiveCtxt context(kReloadAfterQuery);
    if (const HRESULT result = context.Prepare(host, NeedsNamingContext(*object), m_refCtxt); Failed(result))
        return result;
    ATxKey key;
    if (const HRESULT result = context.KeyOfObject(*object, kToStore, key); Failed(result))
        return result;
    if (const HRESULT result = context.SaveContextToBlob(m_refCtxt); Failed(result))
        return result;

    proxy = AppendProxy(type, key.View(), context.UsesContext());
    if (!proxy)
        return E_OUTOFMEMORY;
    context.Cache(*proxy, *object);
    return S_OK;
}

HRESULT ATxProxyMgr::AddMultipleProxies(IFxAttribHost* host, const KQxPathedObjects& objects, int32_t type,
                                        ATxMatches& matches)
{
    if (objects.empty())
        return S_OK;
    ATxLiveCtxt context(kReloadAfterQuery);
    if (const HRESULT result = context.Prepare(host, NeedsNamingContext(objects.front()), m_refCtxt); Failed(result))
        return result;

    ExistingProxies existing(context, CandidatesOf(type));
    for (const KQxPathedObject& object : objects)
    {
        ATxProxy* proxy = nullptr;
        if (ATxKey key; Succeeded(context.KeyOfObject(object, kToStore, key)))
        {
            proxy = existing.Find(object, key.View());
            if (!proxy)
                proxy = AppendProxy(type, key.View(), context.UsesContext());
            if (!proxy)
                return E_OUTOFMEMORY;
        }
        matches.push_back({.proxy = proxy});
    }
    return context.SaveContextToBlob(m_refCtxt);
}

HRESULT ATxProxyMgr::FindProxy(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxFindMode mode,
                               ATxProxy*& proxy)
{
    switch (mode)
    {
    case ATxFindMode::kVerify:
        return VerifyProxy(host, object, type, proxy);
    case ATxFindMode::kByKey:
        return FindByKey(host, object, type, proxy);
    case ATxFindMode::kByResolving:
        return FindByResolving(host, object, type, proxy);
    case ATxFindMode::kByKeyThenResolving:
    {
        const HRESULT result = FindByKey(host, object, type, proxy);
        return proxy ? result : FindByResolving(host, object, type, proxy);
    }
    }
    return E_INVALIDARG;
}

HRESULT ATxProxyMgr::VerifyProxy(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxProxy*& proxy)
{
    if (!proxy)
        return E_INVALIDARG;
    if (proxy->ObjectType() != type)
    {
        proxy = nullptr;
        return S_FALSE;
    }
    ATxLiveCtxt context(kReuseAlways);
    if (const HRESULT result = context.Prepare(host, NeedsNamingContext(object), m_refCtxt); Failed(result))
        return result;
    if (proxy->HasOversizedKey())
        return E_FAIL;

    const HRESULT result = context.VerifyKey(proxy->Key(), object);
    if (result != S_OK)
        proxy = nullptr;
    return result;
}

HRESULT ATxProxyMgr::FindByKey(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxProxy*& proxy)
{
    proxy = nullptr;
    const ATxCandidates& candidates = CandidatesOf(type);
    if (candidates.All().empty())
        return S_OK;
    ATxLiveCtxt context(kReuseAlways);
    if (const HRESULT result = context.Prepare(host, NeedsNamingContext(object), m_refCtxt); Failed(result))
        return result;

    ATxProxy* cached = context.CachedProxyOf(object);
    if (cached && cached->ObjectType() == type)
    {
        proxy = cached;
        return S_OK;
    }
    // When the objects of all candidates are known, and this one is not among them, no key is needed.
    if (!cached && context.CachedCount(type) == candidates.All().size())
        return S_FALSE;

    ATxKey key;
    if (const HRESULT result = context.KeyOfObject(object, kToQuery, key); Failed(result))
        return result;
    proxy = candidates.WithKey(key.View());
    if (!proxy)
        return S_FALSE;
    context.Cache(*proxy, object);
    return S_OK;
}

HRESULT ATxProxyMgr::FindByResolving(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxProxy*& proxy)
{
    proxy = nullptr;
    // A copy, since the service may come back and add proxies while it resolves.
    const std::vector<ATxProxy*> candidates = CandidatesOf(type).All();
    if (candidates.empty())
        return S_OK;
    ATxLiveCtxt context(kReuseAlways);
    if (const HRESULT result = context.Prepare(host, NeedsNamingContext(object), m_refCtxt); Failed(result))
        return result;

    KQxPathedObject resolved;
    const auto found = std::ranges::find_if(candidates, [&](ATxProxy* candidate) {
        return Resolve(context, *candidate, resolved) == S_OK && resolved == object;
    });
    if (found != candidates.end())
        proxy = *found;
    return S_OK;
}

HRESULT ATxProxyMgr::GetObjectOfProxy(IFxAttribHost* host, ATxProxy* proxy, KQxPathedObject& object, void* passThrough)
{
    if (!proxy)
        return E_INVALIDARG;
    ATxLiveCtxt context(kReloadAfterQuery);
    if (const HRESULT result = context.Prepare(host, proxy->UsesContext(), m_refCtxt); Failed(result))
        return result;
    return Resolve(context, *proxy, object, passThrough);
}

HRESULT ATxProxyMgr::GetObjectsOfMatches(IFxAttribHost* host, const ATxMatches& matches, KQxPathedObjects& objects)
{
    ATxLiveCtxt context(kReuseAlways);
    if (const HRESULT result = context.AttachToHost(host); Failed(result))
        return result;

    std::vector<ATxProxy*> proxies;
    for (const ATxMatch& match : matches)
    {
        if (!match.proxy)
            return E_INVALIDARG;
        proxies.push_back(match.proxy);
    }
    context.SetUsesContext(std::ranges::any_of(proxies, &ATxProxy::UsesContext));
    if (const HRESULT result = context.LoadContextFromBlob(m_refCtxt); Failed(result))
        return result;
    ResolveKeyedProxies(context, proxies, objects);
    return S_OK;
}
