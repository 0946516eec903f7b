#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "kq/assets/KQxVeltrinBlobData.h"
#include "platform/database/DMeSegmentObject.h"

/// Holds a blob, and takes asset instances out of it.
class KQ_API KQxVeltrinBlobReader : public DMeSegmentObject
{
public:
    KQxVeltrinBlobReader();
    ~KQxVeltrinBlobReader() override;

    /// Later loads see the new bytes.
    void SetData(ByteView bytes);
    void SetDataFromBase64(std::wstring_view text);

    ByteView GetData() const { return m_blob.GetData(); }
    void CopyDataTo(Bytes& bytes) const { m_blob.CopyDataTo(bytes); }
    std::wstring GetBase64(size_t lineLength) const { return m_blob.GetBase64(lineLength); }

    /// Makes a separate instance at every call.
    /// @param resolveEmbeddedResources whether to unpack the files embedded for the asset, and refer to them there.
    /// @return null when the blob has no such id, or is damaged.
    KQxVeltrinAssetPtr LoadAssetFromBlob(const std::wstring& id, bool resolveEmbeddedResources);

    /// Frees what reading has built up. The bytes stay, and loaded instances live on.
    void ReleaseDeSerializer();

private:
    bool AttachDeSerializer();

    KQxVeltrinBlobData m_blob;
    std::unique_ptr<IAssetDeSerializer> m_deserializer;
};
