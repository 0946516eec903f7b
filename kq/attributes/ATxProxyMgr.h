#pragma once

#include "kq/attributes/ATxProxy.h"
#include "kq/attributes/ATxRefCtxt.h"
#include "kq/currency/KQxPathedObject.h"

class ATxCandidates;
class ATxProxyIndex;
class IFxAttribHost;

/// How the proxy of an object is looked for. A search that finds nothing gives a null proxy; whether it then answers
/// `S_OK` or `S_FALSE` depends on the mode, so test the proxy.
enum class ATxFindMode : int32_t
{
    kVerify = 0,             ///< Checks the proxy that is passed in, and answers what the naming service does.
    kByKey = 1,              ///< Compares keys. Nothing found is `S_FALSE`, unless the type has no proxy at all.
    kByResolving = 16,       ///< Resolves each proxy of the type. Nothing found is `S_OK`.
    kByKeyThenResolving = 17 ///< Resolves when comparing finds nothing.
};

/// The root of the attribute segment: a document's proxies and its naming context. Failures of the naming service are
/// passed on unchanged.
class KQ_API ATxProxyMgr : public DMeIDed
{
public:
    ATxProxyMgr();
    explicit ATxProxyMgr(const DMeStream*) : ATxProxyMgr() {}
    ATxProxyMgr(const ATxProxyMgr&) = delete;
    ATxProxyMgr& operator=(const ATxProxyMgr&) = delete;
    ~ATxProxyMgr() override;

    /// An empty manager in the segment; for null, in a new transient segment.
    static ATxProxyMgr* Create(DMeSegment* segment);

    /// In the order of their creation. The proxies of two documents are paired by their position here.
    const DMeVector<ATxProxy*>& Proxies() const { return m_proxies; }
    ATxRefCtxt& RefCtxt() { return m_refCtxt; }

    /// Tells whether another document has the same attributes. Edits leave it alone: the host updates it.
    /// @{
    HNxGUID GetRevisionGUID() const { return m_revision; }
    void SetRevisionGUID(const HNxGUID& revision) { m_revision = revision; }
    void UpdateRevisionGUID() { m_revision = HNxGUID::Random(); }
    /// @}

    /// Makes a proxy, even when the object has one already. For an object that is named in a context each call has the
    /// service save the whole context; `AddMultipleProxies` saves it once for all.
    HRESULT AddProxy(IFxAttribHost* host, const KQxPathedObject* object, int32_t type, ATxProxy*& proxy);

    /// Appends a match for each object: the proxy that it had before the call, a new one, or null when it gets no key.
    /// The first object decides for all whether the naming context is used.
    HRESULT AddMultipleProxies(IFxAttribHost* host, const KQxPathedObjects& objects, int32_t type, ATxMatches& matches);

    /// Appends a deep copy of a proxy, which may be another document's. The copy is not a named object.
    HRESULT CopyProxyInto(const ATxProxy* source, ATxProxy*& copy);

    /// Deletes the proxy but not its sets. Answers `S_OK` even when it is not this manager's.
    HRESULT DeleteProxy(ATxProxy* proxy);

    /// Follows an object that has changed its type: its proxy takes the new type, or is merged into the proxy that the
    /// object has under that type.
    /// @param newType 0 for the object's present type.
    HRESULT MigrateProxyFrom(const KQxPathedObject* object, int32_t oldType, int32_t newType);

    HRESULT FindProxy(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxFindMode mode,
                      ATxProxy*& proxy);

    /// @return `S_OK` only when the object was found.
    HRESULT GetObjectOfProxy(IFxAttribHost* host, ATxProxy* proxy, KQxPathedObject& object, void* passThrough);

    /// Appends an object for each match: the null object where the proxy does not resolve.
    HRESULT GetObjectsOfMatches(IFxAttribHost* host, const ATxMatches& matches, KQxPathedObjects& objects);

    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult Clone(ATxProxyMgr* destination, DMeCloneCommander* commander) const;

private:
    /// Null when memory runs out.
    ATxProxy* AppendProxy(int32_t type, ByteView key, bool usesContext);
    void ChangeObjectType(IFxAttribHost& host, ATxProxy& proxy, int32_t type);

    /// Proxies that are appended later join the group only with the next call.
    const ATxCandidates& CandidatesOf(int32_t type);

    HRESULT VerifyProxy(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxProxy*& proxy);
    HRESULT FindByKey(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxProxy*& proxy);
    HRESULT FindByResolving(IFxAttribHost* host, const KQxPathedObject& object, int32_t type, ATxProxy*& proxy);

    DMeVector<ATxProxy*> m_proxies;
    ATxRefCtxt m_refCtxt;
    HNxGUID m_revision = HNxGUID::Random();
    std::unique_ptr<ATxProxyIndex> m_index;
};

KQ_API const DMeMetaType& _InitMeta(const ATxProxyMgr*);
