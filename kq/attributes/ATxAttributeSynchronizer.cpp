/*
 * Queues attribute changes made in one representation and replays them in others, or replaces a
 * target's proxies outright. Both routes set m_target first and stop when the revision GUIDs
 * already agree; the GUID is copied only at the end, so it marks a target as done. During a replay
 * the operations look up their counterparts through the Find methods, which go from a source
 * object to its owner, then to the target's proxy at the same position, then down by name. One
 * owner index, held in m_replayIndex, serves the whole replay.
 */
#include "kq/attributes/ATxAttributeSynchronizer.h"

#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/ATxLiveCtxt.h"
#include "kq/attributes/ATxOwnerIndex.h"
#include "platform/documents/UFRxDocument.h"
#include "platform/documents/UFRxFactory.h"
#include "platform/documents/UFRxSuppressLoadAssertion.h"
#include "platform/interfaces/IFxAttribHost.h"

#include <algorithm>

namespace
{

// Opens the representation's database if need be, so merely asking for the host can load it.
IFxAttribHost* HostOf(UFRxRep* rep)
{
    return rep ? DMe::InterfaceOf<IFxAttribHost>(rep->OpenDatabase()) : nullptr;
}

// A missing host, manager or root all come out as null, so callers need a single check.
ATxProxyMgr* RootOf(IFxAttribHost* host)
{
    const ATxAttribMgr* manager = host ? host->GetManager() : nullptr;
    return manager ? manager->GetRoot() : nullptr;
}

} // namespace

ATxAttributeSynchronizer::ATxAttributeSynchronizer(UFRxRep* source) : m_source(HostOf(source)) {}

void ATxAttributeSynchronizer::CreateAddOp(const ATxAttrOpData& data)
{
    m_operations.push_back(std::make_shared<ATxAttrAddOp>(this, data));
}

void ATxAttributeSynchronizer::CreateDeleteOp(const ATxAttrOpData& data)
{
    m_operations.push_back(std::make_shared<ATxAttrDeleteOp>(this, data));
}

void ATxAttributeSynchronizer::CreateUpdateOp(const ATxAttrOpData& data)
{
    m_operations.push_back(std::make_shared<ATxAttrUpdateOp>(this, data));
}

void ATxAttributeSynchronizer::SyncToMembers()
{
    const UFRxRep* sourceRep = SourceRep();
    if (!sourceRep)
        return;
    UFRxDocument& document = *sourceRep->Document();
    // Built once here for all members: the Sync calls below find m_replayIndex set and reuse it
    // instead of indexing the source again for each member.
    const ScopedValue index(m_replayIndex, SourceIndex());
    for (UFRxFactoryRow* row : document.GetFactory()->GetAllFactoryRows())
    {
        UFRxRep* member = row->GetLODRep();
        // Rows that are out of date or have no member are passed over, and so is the source, which
        // already holds the changes.
        if (!row->IsUpToDate() || !member || member == sourceRep)
            continue;
        const UFRxSuppressLoadAssertion opening(L"OpenMemberForSyncAttributes");
        DMeDatabase* database = member->OpenDatabase();
        if (database)
        {
            Sync(HostOf(member));
            database->MarkChanged(DMeDatabase::kAttributesChanged);
        }
        // Reached even when the database did not open; the row is then given null in place of the
        // member.
        row->RevGUID(document.LODFactoryRep(), database ? member : nullptr);
    }
}

void ATxAttributeSynchronizer::SyncToTargetRep(UFRxRep* rep, bool replaceAll)
{
    // A member whose row is out of date is refused here, just as SyncToMembers skips it.
    if (!rep || (rep->IsLODMemberRep() && !rep->GetLODFactoryRow()->IsUpToDate()))
        return;
    if (const UFRxRep* sourceRep = SourceRep(); !sourceRep || sourceRep == rep)
        return;
    // This may open the target's database. Once IsNeedToUpdate has found a root through this host,
    // Database can be dereferenced below.
    m_target = HostOf(rep);
    if (!IsNeedToUpdate())
        return;
    if (replaceAll)
        ReplaceAll(*rep->Database());
    else
        Sync(m_target);
}

UFRxRep* ATxAttributeSynchronizer::FindSourceRep(const UFRxRep* rep)
{
    if (!rep || !rep->Document()->IsLODDoc())
        return nullptr;
    // Only databases that are already loaded qualify, so the search itself opens none.
    const auto canServe = [&](const UFRxRep* other) { return other && other != rep && other->IsDatabaseLoaded(); };
    UFRxDocument& document = *rep->Document();
    if (canServe(document.LODFactoryRep()))
        return document.LODFactoryRep();
    for (UFRxFactoryRow* row : document.GetFactory()->GetAllFactoryRows())
    {
        if (row->IsUpToDate() && canServe(row->GetLODRep()))
            return row->GetLODRep();
    }
    return nullptr;
}

ATxProxy* ATxAttributeSynchronizer::GetProxy(IFxAttribHost* host, int32_t index)
{
    const ATxProxyMgr* root = RootOf(host);
    // Signed comparison lets the -1 of IndexOfProxy end in null. With three proxies, 0 to 2 are
    // valid and 3 gives null.
    if (!root || index < 0 || index >= std::ssize(root->Proxies()))
        return nullptr;
    return root->Proxies()[static_cast<size_t>(index)];
}

int32_t ATxAttributeSynchronizer::IndexOfProxy(const ATxProxy* proxy) const
{
    const ATxProxyMgr* root = SourceRoot();
    if (!root)
        return -1;
    const auto found = std::ranges::find(root->Proxies(), proxy);
    return found == root->Proxies().end() ? -1 : static_cast<int32_t>(found - root->Proxies().begin());
}

void ATxAttributeSynchronizer::Sync(IFxAttribHost* target)
{
    m_target = target;
    if (!IsNeedToUpdate())
        return;
    const ScopedValue index(m_replayIndex, SourceIndex());
    // Walks a copy of the queue, so an operation that is queued during Execute cannot invalidate
    // the loop; it waits for the next replay.
    for (const std::shared_ptr<ATxAttrOp>& operation : std::vector(m_operations))
    {
        // The operation may have been queued by the synchroniser of which this one is a copy.
        operation->m_synchronizer = this;
        operation->Execute();
    }
    // From here on the GUIDs agree, and another Sync with the same target does nothing until the
    // source's GUID changes.
    UpdateRevGUID();
}

void ATxAttributeSynchronizer::ReplaceAll(DMeDatabase& target)
{
    ATxMatches proxies;
    m_source->GetManager()->GetProxies(proxies);
    ATxProxyMgr& root = *TargetRoot();
    // With nothing on either side there is nothing to replace, so the target is neither marked as
    // changed nor given the source's GUID.
    if (proxies.empty() && root.Proxies().empty())
        return;
    // The loop relies on DeleteProxy taking the proxy off the root's list; otherwise it would not
    // end.
    while (!root.Proxies().empty())
        root.DeleteProxy(root.Proxies().back());
    // After a failure the GUIDs still differ, which is what lets a later call get past
    // IsNeedToUpdate and try again.
    if (Succeeded(CopyProxies(proxies)))
        UpdateRevGUID();
    // Needed after a failure too, since the old proxies are gone by now.
    target.MarkChanged(DMeDatabase::kAttributesChanged);
}

bool ATxAttributeSynchronizer::IsNeedToUpdate() const
{
    // Each root is fetched only if the one before it exists, so a missing target, source or root
    // counts as no need to update.
    const ATxProxyMgr* source = m_target ? SourceRoot() : nullptr;
    const ATxProxyMgr* target = source ? TargetRoot() : nullptr;
    return target && source->GetRevisionGUID() != target->GetRevisionGUID();
}

void ATxAttributeSynchronizer::UpdateRevGUID()
{
    const ATxProxyMgr* source = SourceRoot();
    if (ATxProxyMgr* target = TargetRoot(); source && target)
        target->SetRevisionGUID(source->GetRevisionGUID());
}

HRESULT ATxAttributeSynchronizer::CopyProxies(const ATxMatches& proxies)
{
    ATxProxyMgr* target = TargetRoot();
    if (!target || !SourceRoot())
        return E_UNEXPECTED;
    bool usesContext = false;
    for (const ATxMatch& match : proxies)
    {
        // A proxy that cannot be copied is skipped and does not stop the others. One copy that
        // uses the context is enough to require it.
        if (ATxProxy* copy = nullptr; Succeeded(target->CopyProxyInto(match.proxy, copy)))
            usesContext |= copy->UsesContext();
    }
    return usesContext ? CopyNamingContext() : S_OK;
}

HRESULT ATxAttributeSynchronizer::CopyNamingContext()
{
    // While the target has a context loaded, that one would be taken in place of the source's blob.
    m_target->GetManager()->EndNamingContext();
    ATxLiveCtxt context(ATxLiveCtxt::ReuseCheck::kReloadAfterQuery);
    // Loads the source's blob through the target's naming service; the save below then writes that
    // context into the target's own blob.
    if (const HRESULT result = context.Prepare(m_target, true, SourceRoot()->RefCtxt()); Failed(result))
        return result;
    return context.SaveContextToBlob(TargetRoot()->RefCtxt());
}

ATxProxy* ATxAttributeSynchronizer::FindProxy(const ATxProxy* source) const
{
    // Pairing by position holds only while both lists keep the same order: the source's proxy 2 is
    // answered by the target's proxy 2.
    return GetProxy(m_target, SourceIndex()->IndexOf(source));
}

ATxAttributeSet* ATxAttributeSynchronizer::FindAttributeSet(std::wstring_view name, const ATxAttributeSet* source) const
{
    // The source set serves only to find the proxy. The set itself is sought by the given name,
    // which may differ from the source's present one.
    const ATxProxy* proxy = name.empty() ? nullptr : FindProxy(SourceIndex()->OwnerOf(source));
    return proxy ? proxy->FindAttributeSet(name) : nullptr;
}

ATxAttribute* ATxAttributeSynchronizer::FindAttribute(std::wstring_view name, const ATxAttribute* source) const
{
    // Kept in a local because, outside a replay, each call to SourceIndex builds a new index, and
    // two lookups are made below.
    const std::shared_ptr<ATxOwnerIndex> index = SourceIndex();
    const ATxAttributeSet* sourceSet = name.empty() ? nullptr : index->OwnerOf(source);
    const ATxProxy* proxy = sourceSet ? FindProxy(index->OwnerOf(sourceSet)) : nullptr;
    // The set is matched by the source set's current name, and only the attribute by the name
    // passed in.
    const ATxAttributeSet* set = proxy ? proxy->FindAttributeSet(sourceSet->DisplayNameView()) : nullptr;
    return set ? set->FindAttribute(name) : nullptr;
}

ATxProxyMgr* ATxAttributeSynchronizer::SourceRoot() const
{
    return RootOf(m_source);
}

ATxProxyMgr* ATxAttributeSynchronizer::TargetRoot() const
{
    return RootOf(m_target);
}

UFRxRep* ATxAttributeSynchronizer::SourceRep() const
{
    UFRxRep* rep = UFRx::RepOf(SourceRoot());
    return rep && rep->Document()->IsLODDoc() ? rep : nullptr;
}

std::shared_ptr<ATxOwnerIndex> ATxAttributeSynchronizer::SourceIndex() const
{
    return m_replayIndex ? m_replayIndex : std::make_shared<ATxOwnerIndex>(SourceRoot());
}
