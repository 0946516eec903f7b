#pragma once

#include "kq/attributes/ATxAttrOp.h"
#include "platform/com/HResult.h"

#include <memory>

class ATxOwnerIndex;
class ATxProxyMgr;
class IFxAttribHost;
class UFRxRep;

/// Carries the attribute changes of one representation of a level-of-detail document into the others.
///
/// Proxies are paired by their position, sets and attributes by name. A target that has the source's revision GUID is
/// left alone, so the host updates the source's with each change. Copies of a synchroniser share its operations.
class KQ_API ATxAttributeSynchronizer
{
public:
    explicit ATxAttributeSynchronizer(IFxAttribHost* source) : m_source(source) {}
    explicit ATxAttributeSynchronizer(UFRxRep* source);

    /// Each queues an operation. The queue is never emptied: every synchronisation replays all of it.
    /// @{
    void CreateAddOp(const ATxAttrOpData& data);
    void CreateDeleteOp(const ATxAttrOpData& data);
    void CreateUpdateOp(const ATxAttrOpData& data);
    /// @}

    /// Replays the queue in every other member that is up to date, opening it if need be, and marks it changed.
    void SyncToMembers();

    /// Replays the queue in the representation without marking it changed; or replaces all its proxies with copies of
    /// the source's, and marks it. When their naming context does not arrive the target stays behind, and can be
    /// replaced again.
    void SyncToTargetRep(UFRxRep* rep, bool replaceAll);

    /// Another loaded representation of the family to take attributes from: the factory's if possible, otherwise the
    /// first member that is up to date. Null when there is none.
    static UFRxRep* FindSourceRep(const UFRxRep* rep);

    /// Null when the host has no proxy at that position.
    static ATxProxy* GetProxy(IFxAttribHost* host, int32_t index);

    /// The position among the source's proxies; -1 when it is not one of them.
    int32_t IndexOfProxy(const ATxProxy* proxy) const;

private:
    friend class ATxAttrAddOp;
    friend class ATxAttrDeleteOp;
    friend class ATxAttrUpdateOp;

    void Sync(IFxAttribHost* target);
    void ReplaceAll(DMeDatabase& target);
    bool IsNeedToUpdate() const;
    void UpdateRevGUID();

    /// A place for a developer's trace of a host's attributes. It writes nothing.
    void Dump(IFxAttribHost*, const std::wstring&) const {}

    /// Copies the source's proxies into the target, with the naming context if their keys need it.
    /// @return the result of copying the context.
    HRESULT CopyProxies(const ATxMatches& proxies);
    HRESULT CopyNamingContext();

    /// The counterparts in the target; null when there is none.
    /// @{
    ATxProxy* FindProxy(const ATxProxy* source) const;
    ATxAttributeSet* FindAttributeSet(std::wstring_view name, const ATxAttributeSet* source) const;
    ATxAttribute* FindAttribute(std::wstring_view name, const ATxAttribute* source) const;
    /// @}

    ATxProxyMgr* SourceRoot() const;
    ATxProxyMgr* TargetRoot() const;

    /// Null unless the source belongs to a level-of-detail document.
    UFRxRep* SourceRep() const;
    std::shared_ptr<ATxOwnerIndex> SourceIndex() const;

    IFxAttribHost* m_source;
    IFxAttribHost* m_target = nullptr;
    std::vector<std::shared_ptr<ATxAttrOp>> m_operations;
    std::shared_ptr<ATxOwnerIndex> m_replayIndex; ///< Set only while the queue is replayed.
};
