/*
 * Gathers assets in one platform serializer and then writes them out together as a blob. The
 * serializer is created with the first non-null asset, and WriteTo needs it. Saving changes the
 * asset itself for a moment: its appearance is disconnected, the rest is added, and the appearance
 * is connected again.
 */
#include "kq/assets/KQxVeltrinBlobWriter.h"

#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinBlobData.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/util/ScopeGuards.h"

KQxVeltrinBlobWriter::KQxVeltrinBlobWriter(bool embedExternalResources)
    : m_embedExternalResources(embedExternalResources)
{}

KQxVeltrinBlobWriter::~KQxVeltrinBlobWriter() = default;

std::wstring KQxVeltrinBlobWriter::SaveAssetToBlob(const KQxVeltrinAssetPtr& asset)
{
    if (asset.IsNull())
        return {};
    if (!m_serializer)
    {
        m_serializer =
            KQxVeltrinLibManager::Get().CreateSerializer({m_embedExternalResources, IAssetSerializer::kStandardFormat});
    }
    if (!m_serializer)
        return {};

    // The appearance is a style of its own, and is stored as one.
    const std::wstring& aspects = KQxVeltrinDefs::s_physical_aspects;
    const std::wstring& type = KQxVeltrinDefs::s_asset_type_appearance;
    const KQxVeltrinAssetPtr appearance = AppearanceOf(asset);
    const bool removed = appearance.IsNotNull() && KQxVeltrinUtil::RemoveConnectedAsset(asset, aspects, type);
    // Runs after the return value is computed, and also when Add throws, so the caller's asset
    // gets its appearance back either way. The handle above keeps the appearance alive while it is
    // disconnected.
    const ScopeExit reconnect([&] {
        if (removed)
            KQxVeltrinUtil::SetConnectedAsset(asset, aspects, appearance);
    });
    return m_serializer->Add(*asset).value_or(std::wstring());
}

bool KQxVeltrinBlobWriter::WriteTo(KQxVeltrinBlobData& blob) const
{
    try
    {
        return m_serializer && m_serializer->WriteTo(blob);
    }
    catch (...)
    {
        return false;
    }
}
