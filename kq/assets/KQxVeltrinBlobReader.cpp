/*
 * Turns the stored bytes back into asset instances through a deserializer that is created at the
 * first load and kept for later ones. It is attached to m_blob, so both setters release it before
 * they change the bytes. On request, a loaded asset is then walked recursively through its
 * properties and connected assets, and embedded references are replaced by what the deserializer
 * resolves them to.
 */
#include "kq/assets/KQxVeltrinBlobReader.h"

#include "kq/assets/KQxVeltrinLibManager.h"
#include "platform/assets/AssetValues.h"
#include "platform/assets/IAssetInstance.h"

namespace
{

bool IsEmbeddedReference(std::wstring_view uri)
{
    return uri.starts_with(L"zfl:?asset=/") || uri.starts_with(L"zfl:?asset=\\");
}

void ResolveReferences(assets::IUriValue& value, const IAssetDeSerializer& deserializer)
{
    for (size_t index = 0; index < value.GetCount(); ++index)
    {
        // The resolver works on this copy, so a reference that it cannot resolve stays in the
        // asset unchanged.
        std::wstring uri = *value.Get(index);
        if (IsEmbeddedReference(uri) && deserializer.ResolveEmbeddedResource(uri))
            value.Set(index, uri);
    }
}

void ResolveReferences(IAssetInstance& asset, const IAssetDeSerializer& deserializer)
{
    for (assets::IProperty* property : asset.GetProperties())
    {
        if (auto* value = property->GetValue().As<assets::IUriValue>())
            ResolveReferences(*value, deserializer);
        for (const assets::InstanceRef& connected : property->GetConnectedAssets())
            ResolveReferences(*connected, deserializer);
    }
}

} // namespace

KQxVeltrinBlobReader::KQxVeltrinBlobReader() = default;
KQxVeltrinBlobReader::~KQxVeltrinBlobReader() = default;

void KQxVeltrinBlobReader::SetData(ByteView bytes)
{
    // If the old deserializer stayed, AttachDeSerializer would return early and the next load
    // would use one attached to the former bytes.
    ReleaseDeSerializer();
    m_blob.SetData(bytes);
}

void KQxVeltrinBlobReader::SetDataFromBase64(std::wstring_view text)
{
    ReleaseDeSerializer();
    m_blob.SetDataFromBase64(text);
}

KQxVeltrinAssetPtr KQxVeltrinBlobReader::LoadAssetFromBlob(const std::wstring& id, bool resolveEmbeddedResources)
{
    if (id.empty() || GetData().empty() || !AttachDeSerializer())
        return {};

    KQxVeltrinAssetPtr asset = m_deserializer->Load(id);
    if (asset.IsNotNull() && resolveEmbeddedResources)
        ResolveReferences(*asset, *m_deserializer);
    return asset;
}

void KQxVeltrinBlobReader::ReleaseDeSerializer()
{
    m_deserializer.reset();
}

bool KQxVeltrinBlobReader::AttachDeSerializer()
{
    if (m_deserializer)
        return true;
    m_deserializer = KQxVeltrinLibManager::Get().CreateDeSerializer();
    // One that cannot attach is dropped at once. A non-null member therefore means an attached
    // deserializer, and the next load tries again.
    if (m_deserializer && !m_deserializer->Attach(m_blob))
        ReleaseDeSerializer();
    return m_deserializer != nullptr;
}
