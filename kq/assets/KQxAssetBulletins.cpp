/*
 * Makes the bulletins that carry asset changes through undo and redo, and hands each to the
 * transaction manager. The edit and reconnect bulletins take the style's instance when they are
 * made, and go on acting on that one even if the style later holds another. An edit bulletin is
 * filled after it is enlisted: first with both snapshots, then with further records. Undo and redo
 * share one routine per bulletin, with the old and new sides exchanged.
 */
#include "kq/assets/KQxAssetBulletins.h"

#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/database/DMeSegment.h"

namespace
{

/// Null unless there is a style, and its segment records transactions now.
DMeSegment* RecordingSegmentOf(const KQxStyleRef<FWxVeltrinStyleBase>& style)
{
    DMeSegment* segment = style.HasTarget() ? style->GetSegment() : nullptr;
    return segment && segment->IsRecordingTransactions() ? segment : nullptr;
}

// Wraps the raw pointer here because the bulletins' constructors are private, which rules out
// make_unique in the factories. The pointer returned does not own the bulletin.
template <class Bulletin>
Bulletin* Enlist(Bulletin* bulletin)
{
    return DMeTransactionManager::Get().Enlist(std::unique_ptr<Bulletin>(bulletin));
}

// Counts by hand, because the holder's pointer is exchanged by detach and attach, which leave the
// counts alone. A null side is skipped, so going from no instance to one only adds a reference.
void MoveReference(const KQxVeltrinAssetPtr& from, const KQxVeltrinAssetPtr& to)
{
    if (to.IsNotNull())
        to->Share();
    if (from.IsNotNull())
        from->Destroy();
}

} // namespace

KQxEditAssetBulletin::KQxEditAssetBulletin(DMeSegment* segment, KQxVeltrinAssetPtr asset)
    : DMeTxnBulletin(segment), m_asset(std::move(asset))
{}

KQxEditAssetBulletin* KQxEditAssetBulletin::CreateEditAssetBulletin(const KQxStyleRef<FWxVeltrinStyleBase>& style)
{
    DMeSegment* segment = RecordingSegmentOf(style);
    // The instance is asked for only while recording, so otherwise nothing is loaded just for
    // undo.
    return segment ? Enlist(new KQxEditAssetBulletin(segment, style->GetVeltrinAssetInstance(true))) : nullptr;
}

void KQxEditAssetBulletin::SetPropertyData(std::shared_ptr<KQxAssetPropDataSet> oldData,
                                           std::shared_ptr<KQxAssetPropDataSet> newData)
{
    // The snapshots are set together or not at all, which lets the other methods test one before
    // using both.
    if (!oldData || !newData)
        return;
    m_oldData = std::move(oldData);
    m_newData = std::move(newData);
}

void KQxEditAssetBulletin::AddPropertyData(const std::shared_ptr<KQxAssetPropData>& oldRecord,
                                           const std::shared_ptr<KQxAssetPropData>& newRecord)
{
    if (!m_oldData)
        return;
    // The sets are shared, so whoever supplied them sees these records too.
    m_oldData->AddPropertyData(oldRecord);
    m_newData->AddPropertyData(newRecord);
}

void KQxEditAssetBulletin::Commit()
{
    // Nothing here applies the new values the first time, so Restore has not yet synchronized the
    // thumbnails.
    KQxVeltrinUtil::SynchronizeMaterialThumbnails(GetDatabase());
}

void KQxEditAssetBulletin::Restore(const KQxAssetPropDataSet* data, const KQxAssetPropDataSet* present) const
{
    if (m_asset.IsNull())
        return;
    // On undo, data is the old set and present the new one; on redo the reverse. Without snapshots
    // the values stay, but the thumbnails are still synchronized.
    if (data)
        data->RestoreInPlaceOf(*present, m_asset);
    KQxVeltrinUtil::SynchronizeMaterialThumbnails(GetDatabase());
}

KQxReconnectBulletin::KQxReconnectBulletin(DMeSegment* segment, KQxVeltrinAssetPtr oldAsset,
                                           KQxVeltrinAssetPtr newAsset, KQxVeltrinAssetPtr target,
                                           std::wstring assetType)
    : DMeTxnBulletin(segment),
      m_old(std::move(oldAsset)),
      m_new(std::move(newAsset)),
      m_target(std::move(target)),
      m_assetType(std::move(assetType))
{}

KQxReconnectBulletin* KQxReconnectBulletin::CreateReconnectBulletin(const KQxStyleRef<FWxVeltrinStyleBase>& style,
                                                                    KQxVeltrinAssetPtr oldAsset,
                                                                    KQxVeltrinAssetPtr newAsset, std::wstring assetType)
{
    DMeSegment* segment = RecordingSegmentOf(style);
    if (!segment || !style.IsCached())
        return nullptr;
    return Enlist(new KQxReconnectBulletin(segment, std::move(oldAsset), std::move(newAsset),
                                           style->GetVeltrinAssetInstance(true), std::move(assetType)));
}

void KQxReconnectBulletin::Connect(const KQxVeltrinAssetPtr& aspect) const
{
    // A null aspect cannot say which connection to remove, so the asset type is kept for that
    // case.
    if (aspect.IsNotNull())
        KQxVeltrinUtil::SetConnectedAsset(m_target, KQxVeltrinDefs::s_physical_aspects, aspect);
    else
        KQxVeltrinUtil::RemoveConnectedAsset(m_target, KQxVeltrinDefs::s_physical_aspects, m_assetType);
}

KQxReplaceAssetBulletin::KQxReplaceAssetBulletin(DMeSegment* segment, KQxVeltrinAssetPtr oldInstance,
                                                 KQxVeltrinAssetPtr newInstance)
    : DMeTxnBulletin(segment), m_old(std::move(oldInstance)), m_new(std::move(newInstance))
{}

KQxReplaceAssetBulletin* KQxReplaceAssetBulletin::CreateReplaceAssetBulletin(DMeSegment* segment,
                                                                             KQxVeltrinAssetPtr oldInstance,
                                                                             KQxVeltrinAssetPtr newInstance)
{
    return Enlist(new KQxReplaceAssetBulletin(segment, std::move(oldInstance), std::move(newInstance)));
}

void KQxReplaceAssetBulletin::Undo()
{
    // If the replacement left the old instance with 1 reference and the new one with 2, this makes
    // them 2 and 1, and Redo turns that back.
    MoveReference(m_new, m_old);
}

void KQxReplaceAssetBulletin::Redo()
{
    MoveReference(m_old, m_new);
}
