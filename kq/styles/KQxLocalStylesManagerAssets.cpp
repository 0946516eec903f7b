// The blob in which a document keeps the assets of its own.

#include "kq/assets/AssetStyles.h"
#include "kq/assets/KQxVeltrinBlobReader.h"
#include "kq/assets/KQxVeltrinBlobWriter.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/database/DMeDatabase.h"
#include "platform/documents/UFRxDocument.h"
#include "platform/interfaces/IFxFileUtil.h"
#include "platform/os/HostModes.h"
#include "platform/util/HNxPath.h"

#include <algorithm>

namespace
{

using AssetStyles = std::vector<FWxVeltrinStyleBase*>;

AssetStyles AssetStylesIn(const KQxLocalStylesManager& manager)
{
    DMeVector<FWxStyle*> styles;
    manager.GetAllLocalVeltrinStyles(styles);

    return AssetStylesAmong(styles);
}

bool AnyHasFlag(const AssetStyles& styles, uint32_t flag)
{
    return std::ranges::any_of(styles, [flag](const FWxVeltrinStyleBase* style) { return style->IsFlagOn(flag); });
}

} // namespace

bool CannotReadVeltrinBlob(const std::wstring& path)
{
    const IFxFileUtil* files = DMe::StaticInterface<IFxFileUtil>();
    return files && files->IsDocumentFile(path) && !files->CanOpenDocumentFile(path);
}

bool KQxLocalStylesManager::CreateVeltrinBlobReader(const Bytes& blob)
{
    if (!m_blobReader)
    {
        m_blobReader = new (GetSegment()) KQxVeltrinBlobReader;
        m_blobReader->SetData(blob);
    }
    return true;
}

bool KQxLocalStylesManager::InitVeltrinBlobReader(const std::wstring& path)
{
    if (m_blobReader)
        return true;
    if ((HNxPath(path).Flags() & (HNxPath::kUnnamed | HNxPath::kInsideAnotherFile)) != 0 || CannotReadVeltrinBlob(path))
        return false;
    return CreateVeltrinBlobReader(UFRxDocument::LoadVeltrinBlob(path));
}

bool KQxLocalStylesManager::InitVeltrinBlobReader(UFRxDocument* document)
{
    return m_blobReader || (document && CreateVeltrinBlobReader(document->LoadVeltrinBlob()));
}

KQxVeltrinAssetPtr KQxLocalStylesManager::ResolveAssetInstance(const std::wstring& assetId,
                                                               bool resolveEmbeddedResources)
{
    if (!m_blobReader)
    {
        const DMeDatabase* database = DMe::DatabaseOf(this);
        const UFRxDocument* document = database && !database->IsClosing() ? UFRx::DocumentOf(database) : nullptr;
        if (!document || !InitVeltrinBlobReader(document->FilePath()))
            return {};
    }
    return m_blobReader->LoadAssetFromBlob(assetId, resolveEmbeddedResources);
}

void KQxLocalStylesManager::GetAllLocalVeltrinStyles(DMeVector<FWxStyle*>& styles) const
{
    std::vector<FWxStylesCollection*> collections;
    GetAllCollections(c_MaterialCollection, &collections);
    GetAllCollections(c_RenderingCollection, &collections);
    for (const FWxStylesCollection* collection : collections)
        collection->GetAllStyles(styles, KQxStyleTypes::kDocumentOnly);
}

bool KQxLocalStylesManager::SaveVeltrinBlob(UFRxRep* rep)
{
    const AssetStyles styles = AssetStylesIn(*this);
    UFRxDocument* document = UFRx::DocumentOf(this);
    if (!styles.empty() && InitVeltrinBlobReader(document))
    {
        if (AnyHasFlag(styles, FWxVeltrinStyleBase::SerializeRequired))
            RewriteBlob(styles);
        if (document)
            document->SaveVeltrinBlob(m_blobReader->GetData(), rep);
    }
    return std::ranges::none_of(styles, &FWxVeltrinStyleBase::HoldsUnsavedAsset);
}

void KQxLocalStylesManager::RewriteBlob(const AssetStyles& styles)
{
    std::vector<FWxVeltrinStyleBase::Binding> bindings;
    for (FWxVeltrinStyleBase* style : styles)
    {
        bindings.push_back(style->m_binding);
        ++style->m_blobGeneration;
    }

    if (KQxVeltrinBlobData blob; WriteAssets(styles, blob))
    {
        m_blobReader->SetData(blob.GetData());
        return;
    }

    for (size_t i = 0; i < styles.size(); ++i)
    {
        styles[i]->m_binding.referenceLabel = bindings[i].referenceLabel;
        styles[i]->SetFlag(bindings[i].flags & FWxVeltrinStyleBase::SerializeRequired);
    }
}

bool KQxLocalStylesManager::WriteAssets(const AssetStyles& styles, KQxVeltrinBlobData& blob)
{
    KQxVeltrinBlobWriter writer(AnyHasFlag(styles, FWxVeltrinStyleBase::EmbedExternalResource));
    bool isAnyAdded = false;
    for (FWxVeltrinStyleBase* style : styles)
    {
        // The server variant loads no asset, so there a style without an instance may well have one in the old blob.
        const auto hasAsset = [style] {
            return style->IsVeltrinInstanceValid() || (HNxUtil::IsTessaro() && style->IsPersistedInBlob());
        };
        if (style->SaveVeltrinAssetInstance(writer))
            isAnyAdded = true;
        else if (hasAsset() && style->BelongsInBlob())
            return false;
    }
    return !isAnyAdded || writer.WriteTo(blob);
}

void KQxLocalStylesManager::ReleaseVeltrinReferences()
{
    const DMeDatabase* database = DMe::DatabaseOf(this);
    if (!database || database->IsRestoring())
        return;
    for (const FWxVeltrinStyleBase* style : AssetStylesIn(*this))
        style->SetVeltrinAssetInstance(nullptr, false);
    if (m_blobReader)
        m_blobReader->ReleaseDeSerializer();
}
