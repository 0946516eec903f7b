#pragma once

#include "platform/assets/AssetTypes.h"

namespace quorvane::platform::assets
{

/// Says which properties a kind of asset has. Libraries and blobs carry the schemas of their assets.
class KQ_API IAssetSchema
{
public:
    virtual ~IAssetSchema() = default;

    /// The schema's name, such as "UnifiedBitmapSchema".
    virtual const std::wstring& GetId() const = 0;
    /// The id of the schema that this one extends; empty when there is none.
    virtual const std::wstring& GetParentId() const = 0;
    /// The asset type, such as "materialappearance".
    virtual const std::wstring& GetType() const = 0;
    /// May be empty.
    virtual const std::wstring& GetLabel(std::wstring_view locale) const = 0;
};

} // namespace quorvane::platform::assets
