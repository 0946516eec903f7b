#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"

class KQxVeltrinBlobData;

/// Collects asset instances into one blob. It lives for one save or one conversion.
class KQ_API KQxVeltrinBlobWriter
{
public:
    explicit KQxVeltrinBlobWriter(bool embedExternalResources);
    ~KQxVeltrinBlobWriter();

    /// Adds the asset as it is now. A material is stored without its appearance.
    /// @return its id in the blob; empty when it could not be added.
    std::wstring SaveAssetToBlob(const KQxVeltrinAssetPtr& asset);

    /// Writes all that was added, from the blob's position. Never throws.
    /// @return false before the first asset, too.
    bool WriteTo(KQxVeltrinBlobData& blob) const;

private:
    std::unique_ptr<IAssetSerializer> m_serializer;
    bool m_embedExternalResources;
};
