/*
 * Carries one use of a document's naming service, from attaching to the host to giving up the
 * context. Prepare attaches, decides whether a context is used, and then takes the shared one,
 * loads the saved blob or creates a new context. Keys can then be made, resolved and verified, and
 * the context saved back. With a cache, an opened context is registered there and outlives this
 * object; without one, it is released by FinishContext, which the destructor calls.
 */
#include "kq/attributes/ATxLiveCtxt.h"

#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxCache.h"
#include "kq/attributes/ATxCacheDisabler.h"
#include "kq/attributes/ATxNamingMatchingCacheController.h"
#include "kq/attributes/ATxRefCtxt.h"
#include "kq/attributes/ATxRefCtxtStream.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

ATxLiveCtxt::~ATxLiveCtxt()
{
    auto* controller = ATxNamingMatchingCacheController::GetCacheController();
    // Balances the BeginUse of SetUsesContext, and only if that was called.
    if (m_isControllerEngaged && controller)
        controller->EndUse();
    FinishContext();
}

HRESULT ATxLiveCtxt::Prepare(IFxAttribHost* host, bool usesContext, ATxRefCtxt& saved)
{
    if (const HRESULT result = AttachToHost(host); Failed(result))
        return result;
    // Has to precede the load, which does nothing while m_usesContext is false.
    SetUsesContext(usesContext);
    return LoadContextFromBlob(saved);
}

HRESULT ATxLiveCtxt::AttachToHost(IFxAttribHost* host)
{
    // An object attaches to one host only; a second call would mix one host's context with
    // another's service.
    if (m_service)
        return E_UNEXPECTED;
    ComPtr<IUnknown> service;
    if (!host || !host->GetNamingService(service))
        return E_FAIL;
    ATxCache* cache = ATxAttribHost::CacheOf(host);
    if (cache)
        m_service = cache->NamingInterfaceOf(service.Get());
    else
        m_service = service.As<IFxNamingService>();
    if (!m_service)
        return E_NOINTERFACE;
    // Set last, so a failed attach leaves no cache behind.
    m_cache = cache;
    return S_OK;
}

void ATxLiveCtxt::SetUsesContext(bool usesContext)
{
    auto* controller = ATxNamingMatchingCacheController::GetCacheController();
    // The exchange is reached only when there is a controller, so BeginUse is called at most once
    // here. Passing false later does not end that use; the destructor does.
    if (usesContext && controller && !std::exchange(m_isControllerEngaged, true))
        controller->BeginUse();
    m_usesContext = usesContext;
}

HRESULT ATxLiveCtxt::BeginContext()
{
    if (!m_usesContext)
        return S_OK;
    // Creating over an open context would lose its id, and with it the means to release it.
    if (!m_service || m_contextId != 0)
        return E_UNEXPECTED;
    const HRESULT result = m_service->CreateContext(m_contextId);
    if (Succeeded(result))
        OnOpened();
    return result;
}

HRESULT ATxLiveCtxt::LoadContext()
{
    if (!m_service || m_contextId != 0 || !m_stream)
        return E_UNEXPECTED;
    // A shared context wins over the stream, which is then left unread.
    if (TakeSharedContext())
        return S_OK;
    const HRESULT result = m_service->LoadContext(m_contextId, *m_stream);
    if (Succeeded(result))
        OnOpened();
    return result;
}

bool ATxLiveCtxt::TakeSharedContext()
{
    if (!m_cache || m_cache->SharedContext() == 0)
        return false;
    // Keys made for a query leave the context different from the blob. A caller that asked for a
    // reload gets it dropped here, and LoadContext goes on to read the stream.
    if (m_reuseCheck == ReuseCheck::kReloadAfterQuery && !m_cache->IsContextClean())
    {
        m_cache->EndNamingContext();
        return false;
    }
    m_contextId = m_cache->SharedContext();
    // The cache remains the owner, so FinishContext must not release this context.
    m_isRegistered = true;
    m_state = State::kOpen;
    return true;
}

void ATxLiveCtxt::OnOpened()
{
    m_state = State::kOpen;
    m_isRegistered = m_cache != nullptr;
    // The cache takes over the context and releases any other it held. Without a cache,
    // m_isRegistered stays false and the release falls to FinishContext.
    if (m_cache)
        m_cache->RegisterContext(m_contextId);
}

HRESULT ATxLiveCtxt::SaveContext()
{
    if (!m_service || m_contextId == 0 || !m_stream)
        return E_UNEXPECTED;
    if (const HRESULT result = m_service->SaveContext(m_contextId, *m_stream); Failed(result))
        return result;
    m_state = State::kSaved;
    return m_stream->Commit();
}

HRESULT ATxLiveCtxt::FinishContext()
{
    // A registered context is left open for the next operation.
    if (m_state == State::kIdle || !m_usesContext || m_isRegistered)
        return S_OK;
    if (!CanName())
        return E_UNEXPECTED;
    const HRESULT result = m_service->ReleaseContext(m_contextId);
    // After a failed release the id and state are kept, so the call can be repeated.
    if (Succeeded(result))
    {
        m_state = State::kIdle;
        m_contextId = 0;
    }
    return result;
}

HRESULT ATxLiveCtxt::LoadContextFromBlob(ATxRefCtxt& saved)
{
    if (!m_usesContext)
        return S_OK;
    // A new context is created even if the cache holds one, since an empty blob means that one was
    // never saved; registering the new one releases it.
    if (saved.Blob().empty())
        return BeginContext();
    ATxRefCtxtStream device(saved.Blob());
    SetStream(MakeCom<WKxFile>(device).Get());
    // Declared after the device, so it runs first and the stream is let go before the device it
    // works on is destroyed.
    const ScopeExit release([this] { ReleaseStream(); });
    return LoadContext();
}

HRESULT ATxLiveCtxt::SaveContextToBlob(ATxRefCtxt& saved)
{
    if (!m_usesContext)
        return S_OK;
    // Every stored key depends on the blob, so a save that stops midway must not reach it. The copy is made in bulk,
    // since a container with the segment's allocator copies byte by byte, and that cost more than the save itself.
    DMeVector<uint8_t> blob;
    blob.resize(saved.Blob().size());
    std::copy(saved.Blob().begin(), saved.Blob().end(), blob.begin());
    ATxRefCtxtStream device(blob);
    SetStream(MakeCom<WKxSocketFile>(device).Get());
    const ScopeExit release([this] { ReleaseStream(); });
    const HRESULT result = SaveContext();
    // Reached only after the context was both written and committed; until then the saved blob
    // keeps its old bytes.
    if (Succeeded(result))
        saved.Blob() = blob;
    return result;
}

HRESULT ATxLiveCtxt::KeyOfObject(const KQxPathedObject& object, KeyPurpose purpose, ATxKey& key)
{
    if (!CanName())
        return E_UNEXPECTED;
    uint8_t* bytes = nullptr;
    const HRESULT result = m_service->KeyOfObject(object, m_contextId, bytes, key.length);
    // Taken over before the result is checked, so bytes handed out by a failing call are still
    // owned by the key.
    key.bytes.reset(bytes);
    if (Failed(result) || !m_usesContext)
        return result;

    if (purpose == KeyPurpose::kToStore)
        m_state = State::kChanged;
    // A key to be stored ties the context to the current transaction, so undoing that transaction
    // drops it. A key for a query only marks the context as unclean, which matters to callers
    // using kReloadAfterQuery.
    if (m_cache && purpose == KeyPurpose::kToStore)
        m_cache->StampContext();
    else if (m_cache)
        m_cache->MarkContextQueried();
    return result;
}

HRESULT ATxLiveCtxt::ResolveKey(ByteView key, KQxPathedObject& object, void* passThrough)
{
    if (!CanName())
        return E_UNEXPECTED;
    bool isAmbiguous = false;
    KQxPathedObjects candidates;
    // The ambiguity flag and the candidates are discarded; the caller sees only the object and the
    // result.
    return m_service->ObjectOfKey(m_contextId, key, object, isAmbiguous, candidates, passThrough);
}

HRESULT ATxLiveCtxt::VerifyKey(ByteView key, const KQxPathedObject& object)
{
    return m_service ? m_service->VerifyKey(m_contextId, key, object) : E_UNEXPECTED;
}

ATxCache* ATxLiveCtxt::KeyCache() const
{
    // The switch hides only the remembered objects. The shared context is reached through m_cache
    // directly and stays in use.
    return ATxCacheDisabler::IsCacheOn() ? m_cache : nullptr;
}

const KQxPathedObject* ATxLiveCtxt::CachedObjectOf(const ATxProxy& proxy) const
{
    // Null means that nothing is remembered, or that remembering is off; it does not mean that the
    // proxy has no object.
    return KeyCache() ? m_cache->ObjectOf(proxy) : nullptr;
}

ATxProxy* ATxLiveCtxt::CachedProxyOf(const KQxPathedObject& object) const
{
    return KeyCache() ? m_cache->ProxyOf(object) : nullptr;
}

size_t ATxLiveCtxt::CachedCount(int32_t objectType) const
{
    // Counts in the store that matches this use, with or without a context, so the 0 given while
    // the cache is off is no proof that there are no proxies.
    return KeyCache() ? m_cache->CountOf(objectType, m_usesContext) : 0;
}

void ATxLiveCtxt::Cache(ATxProxy& proxy, const KQxPathedObject& object)
{
    // Does nothing while the cache is off, so callers need not check first.
    if (KeyCache())
        m_cache->Insert(proxy, object);
}
