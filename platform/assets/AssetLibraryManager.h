/*
 * Declares the single manager through which libraries, schemas and serializers are reached,
 * together with the resolver that finds files by name. The manager owns what it hands out as plain
 * pointers or references, and shares ownership of the schemas.
 */
#pragma once

#include "platform/assets/AssetLibrary.h"

namespace quorvane::platform::assets
{

class FileResolver final : public IFileResolver
{
public:
    void AddSearchFolder(std::wstring_view folder) override;
    size_t GetSearchFolderCount() const override { return m_folders.size(); }
    std::wstring Resolve(std::wstring_view name) const override;

private:
    // Normalized, without duplicates, in the order of searching.
    std::vector<std::wstring> m_folders;
};

class AssetLibraryManager final : public IAssetLibraryManager
{
public:
    static AssetLibraryManager& Get();

    // Opens the way for OpenLibrary and CreateLibrary, which return null before it; schema lookups
    // do not depend on it.
    void Initialize() override { m_initialized = true; }
    void Shutdown() override;

    IAssetLibrary* OpenLibrary(std::wstring_view path, LibraryKind kind, LibraryAccess access) override;
    IAssetLibrary* CreateLibrary(std::wstring_view path, std::wstring_view id) override;
    bool CloseLibrary(IAssetLibrary& library) override;
    bool ReopenForWriting(IAssetLibrary& library) override;
    void ReopenForReading(IAssetLibrary& library) override;
    bool CommitLibrary(IAssetLibrary& library) override;

    std::unique_ptr<IAssetSerializer> CreateSerializer(const IAssetSerializer::Options& options) override;
    std::unique_ptr<IAssetDeSerializer> CreateDeSerializer() override;

    // The same resolver serves serializers that embed files, so folders added here count for them
    // too.
    IFileResolver& GetFileResolver() override { return m_resolver; }
    std::vector<SystemLibrary> GetSystemLibraries() const override;
    std::wstring GetDefaultTextureLibraryPath() const override;

    SchemaRef FindSchema(std::wstring_view id) const override { return FindKnownSchema(id); }
    SchemaRef LoadSchema(std::wstring_view id, std::wstring_view folder) override;
    InstanceRef Instantiate(const IAssetSchema& schema, std::wstring_view libraryId,
                            std::wstring_view name) const override;

    // Looks only among schemas already recorded and loads nothing.
    SchemaPtr FindKnownSchema(std::wstring_view id) const;
    void SetEmbodiedCarbonEnabled(bool enabled) { m_embodiedCarbon = enabled; }

private:
    // Passes null through, so a failed opening needs no check by the caller.
    IAssetLibrary* Keep(std::unique_ptr<AssetLibrary> library);

    bool m_initialized = false;
    bool m_embodiedCarbon = true;
    // Held by pointer, so a library keeps its address when others are opened or closed.
    std::vector<std::unique_ptr<AssetLibrary>> m_libraries;
    // Entries outlive the library they came from and go only at Shutdown.
    SchemaMap m_schemas;
    FileResolver m_resolver;
};

} // namespace quorvane::platform::assets
