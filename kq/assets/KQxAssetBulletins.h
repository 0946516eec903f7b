#pragma once

// Asset instances live outside the object database, whose own undo does not reach them. These records do.
//
// Each belongs to the open transaction. Its factory answers null when the segment records none.

#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/KQxStyleRef.h"
#include "platform/database/DMeTransactionManager.h"

class KQxAssetPropData;

/// Changed values of a style's asset, as a snapshot of before and one of after. It keeps the thumbnails of the
/// document's materials in step.
class KQ_API KQxEditAssetBulletin final : public DMeTxnBulletin
{
public:
    /// The bulletin is for the instance that the style has now: take the editable one first. Null without a style.
    static KQxEditAssetBulletin* CreateEditAssetBulletin(const KQxStyleRef<FWxVeltrinStyleBase>& style);

    /// Shares the snapshots. Ignored unless there are both.
    void SetPropertyData(std::shared_ptr<KQxAssetPropDataSet> oldData, std::shared_ptr<KQxAssetPropDataSet> newData);

    /// Adds to the snapshots. Ignored until they are set.
    void AddPropertyData(const std::shared_ptr<KQxAssetPropData>& oldRecord,
                         const std::shared_ptr<KQxAssetPropData>& newRecord);

protected:
    void Commit() override;
    void Undo() override { Restore(m_oldData.get(), m_newData.get()); }
    void Redo() override { Restore(m_newData.get(), m_oldData.get()); }

private:
    KQxEditAssetBulletin(DMeSegment* segment, KQxVeltrinAssetPtr asset);

    void Restore(const KQxAssetPropDataSet* data, const KQxAssetPropDataSet* present) const;

    KQxVeltrinAssetPtr m_asset;
    std::shared_ptr<KQxAssetPropDataSet> m_oldData;
    std::shared_ptr<KQxAssetPropDataSet> m_newData;
};

/// Another aspect connected to a material.
class KQ_API KQxReconnectBulletin final : public DMeTxnBulletin
{
public:
    /// A null asset stands for no aspect of that type. Null unless the style is a document's.
    static KQxReconnectBulletin* CreateReconnectBulletin(const KQxStyleRef<FWxVeltrinStyleBase>& style,
                                                         KQxVeltrinAssetPtr oldAsset, KQxVeltrinAssetPtr newAsset,
                                                         std::wstring assetType);

protected:
    void Undo() override { Connect(m_old); }
    void Redo() override { Connect(m_new); }

private:
    KQxReconnectBulletin(DMeSegment* segment, KQxVeltrinAssetPtr oldAsset, KQxVeltrinAssetPtr newAsset,
                         KQxVeltrinAssetPtr target, std::wstring assetType);

    void Connect(const KQxVeltrinAssetPtr& aspect) const;

    KQxVeltrinAssetPtr m_old;
    KQxVeltrinAssetPtr m_new;
    KQxVeltrinAssetPtr m_target;
    std::wstring m_assetType;
};

/// One instance put in the place of another. The bulletin only moves a reference from the one to the other: whoever
/// makes it must also have the holder's pointer restored, without counting.
class KQ_API KQxReplaceAssetBulletin final : public DMeTxnBulletin
{
public:
    static KQxReplaceAssetBulletin* CreateReplaceAssetBulletin(DMeSegment* segment, KQxVeltrinAssetPtr oldInstance,
                                                               KQxVeltrinAssetPtr newInstance);

protected:
    void Undo() override;
    void Redo() override;

private:
    KQxReplaceAssetBulletin(DMeSegment* segment, KQxVeltrinAssetPtr oldInstance, KQxVeltrinAssetPtr newInstance);

    KQxVeltrinAssetPtr m_old;
    KQxVeltrinAssetPtr m_new;
};
