#pragma once

#include "kq/attributes/ATxCtxt.h"
#include "platform/com/TaskMemory.h"
#include "platform/interfaces/IFxNamingService.h"

class ATxCache;
class ATxProxy;
class ATxRefCtxt;
class IFxAttribHost;

/// A key as the naming service hands it out.
struct ATxKey
{
    TaskMemoryPtr<uint8_t> bytes;
    uint32_t length = 0;

    ByteView View() const { return {bytes.get(), length}; }
};

/// The naming service and the key cache of one document, for the length of one operation.
///
/// The context that it opens is registered in the host's cache, and shared by the operations that follow. Only with a
/// host that has no cache is the context its own, and is then released at the end.
class ATxLiveCtxt final : public ATxStreamingCtxt
{
public:
    /// A query leaves traces in the shared context that must not be saved.
    enum class ReuseCheck
    {
        kReuseAlways,
        kReloadAfterQuery
    };

    enum class KeyPurpose
    {
        kToStore,
        kToQuery
    };

    explicit ATxLiveCtxt(ReuseCheck reuseCheck) : m_reuseCheck(reuseCheck) {}
    ATxLiveCtxt(const ATxLiveCtxt&) = delete;
    ATxLiveCtxt& operator=(const ATxLiveCtxt&) = delete;
    ~ATxLiveCtxt() override;

    /// Attaches to the host and, when a context is to be used, loads it.
    HRESULT Prepare(IFxAttribHost* host, bool usesContext, ATxRefCtxt& saved);

    HRESULT AttachToHost(IFxAttribHost* host);
    void SetUsesContext(bool usesContext);

    HRESULT BeginContext() override;
    HRESULT LoadContext() override;
    HRESULT SaveContext() override;
    bool UsesContext() const override { return m_usesContext; }
    void SetStream(IStream* stream) override { m_stream = stream; }
    void ReleaseStream() override { m_stream = nullptr; }

    /// Releases the context unless it is the shared one.
    HRESULT FinishContext();

    /// An empty blob begins a new context.
    HRESULT LoadContextFromBlob(ATxRefCtxt& saved);

    /// After a failure the blob is unchanged.
    HRESULT SaveContextToBlob(ATxRefCtxt& saved);

    HRESULT KeyOfObject(const KQxPathedObject& object, KeyPurpose purpose, ATxKey& key);
    HRESULT ResolveKey(ByteView key, KQxPathedObject& object, void* passThrough);
    HRESULT VerifyKey(ByteView key, const KQxPathedObject& object);

    /// The key cache. While an `ATxCacheDisabler` lives it knows nothing and learns nothing.
    /// @{
    const KQxPathedObject* CachedObjectOf(const ATxProxy& proxy) const;
    ATxProxy* CachedProxyOf(const KQxPathedObject& object) const;
    size_t CachedCount(int32_t objectType) const;
    void Cache(ATxProxy& proxy, const KQxPathedObject& object);
    /// @}

private:
    enum class State
    {
        kIdle,
        kOpen,
        kChanged,
        kSaved
    };

    bool TakeSharedContext();
    void OnOpened();
    bool CanName() const { return m_service && (!m_usesContext || m_contextId != 0); }
    ATxCache* KeyCache() const;

    uint32_t m_contextId = 0;
    ATxCache* m_cache = nullptr;
    ComPtr<IFxNamingService> m_service;
    ComPtr<IStream> m_stream;
    State m_state = State::kIdle;
    bool m_usesContext = true;
    bool m_isControllerEngaged = false;
    bool m_isRegistered = false;
    ReuseCheck m_reuseCheck;
};
