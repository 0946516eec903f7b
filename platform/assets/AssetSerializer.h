#pragma once

#include "platform/assets/AssetArchive.h"
#include "platform/assets/IAssetLibraryManager.h"

namespace quorvane::platform::assets
{

class AssetSerializer final : public IAssetSerializer
{
public:
    /// @param resolver finds the files to embed; null embeds none.
    explicit AssetSerializer(const IFileResolver* resolver) : m_resolver(resolver) {}

    std::optional<std::wstring> Add(const IAssetInstance& instance) override;
    bool WriteTo(IDataStream& stream) const override;

private:
    /// The same asset with references to embedded copies of its files; null when one cannot be read.
    DefinitionPtr WithEmbeddedFiles(const AssetDefinition& asset);
    bool Embed(std::wstring& uri);

    const IFileResolver* m_resolver;
    AssetArchive m_archive;
    std::map<std::wstring, std::wstring> m_resourceOfPath;
};

class AssetDeSerializer final : public IAssetDeSerializer
{
public:
    bool Attach(IDataStream& stream) override;
    InstanceRef Load(std::wstring_view id) const override;
    bool ResolveEmbeddedResource(std::wstring& reference) const override;

private:
    AssetArchive m_archive;
};

} // namespace quorvane::platform::assets
