#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxAssetBulletins.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/database/DMeSegment.h"

namespace
{

/// Puts one instance in the place of another without counting, for the replace bulletin to give back a reference to the
/// one and take a reference to the other. The handle may have changed unrecorded, so it is first made to hold the one.
void HandOver(KQxVeltrinAssetPtr& handle, const KQxVeltrinAssetPtr& leaving, const KQxVeltrinAssetPtr& arriving)
{
    handle = leaving;
    handle.detach();
    handle.attach(arriving.GetTarget());
}

} // namespace

/// Restores the fields of a style. It always goes with a replace bulletin for the same two instances.
class FWxVeltrinStyleBase::UndoRecord final : public DMeTxnBulletin
{
public:
    UndoRecord(const FWxVeltrinStyleBase& style, KQxVeltrinAssetPtr newInstance)
        : DMeTxnBulletin(style.GetSegment()),
          m_style(&style),
          m_otherBinding(style.m_binding),
          m_otherGeneration(style.m_blobGeneration),
          m_old(style.m_instance),
          m_new(std::move(newInstance)),
          m_oldFromBlob(UnloadedAssetOf(style, m_new))
    {}

private:
    /// It is completed at once: what the kind needs for that may be gone with the blob.
    static KQxVeltrinAssetPtr UnloadedAssetOf(const FWxVeltrinStyleBase& style, const KQxVeltrinAssetPtr& newInstance)
    {
        if (style.IsVeltrinInstanceValid() || !style.BelongsInBlob())
            return {};
        if (KQxVeltrinUtil::GetAssetInstanceGUID(newInstance) == style.m_binding.guid)
            return newInstance.Clone();

        KQxVeltrinAssetPtr asset = style.FindInBlob();
        if (asset.IsNotNull())
            style.PostResolve(asset);
        return asset;
    }

    void Undo() override
    {
        if (Exchange(m_new, m_old) && m_oldFromBlob.IsNotNull())
            m_style->m_instance = m_oldFromBlob;
    }

    void Redo() override { Exchange(m_old, m_new); }

    /// @return whether the blob may have been written anew since the style last had the binding that it now gets.
    bool Exchange(const KQxVeltrinAssetPtr& leaving, const KQxVeltrinAssetPtr& arriving)
    {
        FWxVeltrinStyleBase* style = m_style.GetTarget();
        KQxVeltrinAssetPtr inPlaceOfDeletedStyle;
        HandOver(style ? style->m_instance : inPlaceOfDeletedStyle, leaving, arriving);
        if (!style)
            return false;

        std::swap(style->m_binding, m_otherBinding);
        const bool isBlobNewer = std::exchange(m_otherGeneration, style->m_blobGeneration) != style->m_blobGeneration;
        if (isBlobNewer && style->IsPersistedInBlob())
            style->SetFlag(SerializeRequired);
        return isBlobNewer;
    }

    DMeRef<FWxVeltrinStyleBase> m_style;
    Binding m_otherBinding;
    uint32_t m_otherGeneration;
    KQxVeltrinAssetPtr m_old;
    KQxVeltrinAssetPtr m_new;
    KQxVeltrinAssetPtr m_oldFromBlob; ///< An asset that the style had not loaded, and that a later blob may lack.
};

void FWxVeltrinStyleBase::RecordUndo(const KQxVeltrinAssetPtr& newInstance) const
{
    DMeSegment* segment = GetSegment();
    if (!segment || !segment->IsRecordingTransactions())
        return;

    // Made first, so that nothing which can fail stands between the two halves.
    auto record = std::make_unique<UndoRecord>(*this, newInstance);
    KQxReplaceAssetBulletin::CreateReplaceAssetBulletin(segment, m_instance, newInstance);
    DMeTransactionManager::Get().Enlist(std::move(record));
}
