#pragma once

#include "platform/assets/AssetTypes.h"

#include <cstdint>

namespace quorvane::platform::assets
{

/// An asset as it is stored. It never changes: editing a library puts a new definition in its place.
class KQ_API IAssetDefinition
{
public:
    virtual ~IAssetDefinition() = default;

    /// The full id, which may begin with a prefix and a colon.
    virtual const std::wstring& GetId() const = 0;
    virtual const std::wstring& GetLibraryId() const = 0;
    virtual const std::wstring& GetGuid() const = 0;
    virtual const IAssetSchema& GetSchema() const = 0;
    /// The asset type of the schema.
    virtual const std::wstring& GetType() const = 0;

    virtual const std::wstring& GetUIName(std::wstring_view locale) const = 0;
    virtual const std::wstring& GetDescription(std::wstring_view locale) const = 0;
    virtual std::vector<std::wstring> GetCategories(std::wstring_view locale) const = 0;
    /// The name of the file that pictures the asset, unresolved; empty when there is none.
    virtual std::wstring GetFileReference() const = 0;

    /// Hidden assets are templates: they are found by id, but not offered to users.
    virtual bool IsHidden() const = 0;
    /// How often the library has replaced the asset under this id.
    virtual uint32_t GetRevision() const = 0;
    virtual size_t GetPropertyCount() const = 0;

    virtual bool HasProperty(std::wstring_view name) const = 0;
    /// @return null when the property connects no asset of the type.
    virtual DefinitionRef FindConnectedDefinition(std::wstring_view property, std::wstring_view assetType) const = 0;

    /// Makes a separate instance with this definition's GUID, and with instances of its own of all connected assets.
    virtual InstanceRef Instantiate() const = 0;
};

} // namespace quorvane::platform::assets
