/*
 * Owns the open libraries, the known schemas and the file resolver for the whole process. Opening
 * or creating a library works only between Initialize and Shutdown, and ends in Keep, which
 * records the schemas of the library's definitions and hands out a plain pointer. That pointer is
 * good until CloseLibrary or Shutdown. Write access, commits and closing are passed on to the
 * library itself.
 */
#include "platform/assets/AssetLibraryManager.h"

#include "platform/assets/AssetModules.h"
#include "platform/assets/AssetSerializer.h"
#include "platform/assets/SchemaSource.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "platform/util/Immortal.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

// The cast is not checked; it relies on callers passing libraries that this manager handed out.
AssetLibrary& Concrete(IAssetLibrary& library)
{
    return static_cast<AssetLibrary&>(library);
}

} // namespace

void FileResolver::AddSearchFolder(std::wstring_view folder)
{
    // Normalized before comparing, so a/b and a/b/ count as one folder and are kept once.
    const std::wstring normalized = HNx::WithClosingSeparator(HNx::NormalizeSeparators(folder));
    if (!normalized.empty() && std::ranges::count(m_folders, normalized) == 0)
        m_folders.push_back(normalized);
}

std::wstring FileResolver::Resolve(std::wstring_view name) const
{
    // An absolute path is taken as it is or not at all; the search folders are not tried for it.
    if (HNx::IsAbsolutePath(name))
        return HNx::IsRegularFile(name) ? HNx::NormalizeSeparators(name) : std::wstring();
    // Folders are tried in the order they were added, and the first that has the file wins.
    for (const std::wstring& folder : m_folders)
    {
        if (std::wstring path = HNxUtil::AddPaths(folder, name); HNx::IsRegularFile(path))
            return path;
    }
    return {};
}

AssetLibraryManager& AssetLibraryManager::Get()
{
    static const Immortal<AssetLibraryManager> manager;
    return *manager;
}

// Closes all libraries without asking, uncommitted edits included, and leaves their pointers
// dangling. The setting for embodied carbon survives.
void AssetLibraryManager::Shutdown()
{
    m_libraries.clear();
    m_schemas.clear();
    m_resolver = FileResolver();
    m_initialized = false;
}

IAssetLibrary* AssetLibraryManager::OpenLibrary(std::wstring_view path, LibraryKind kind, LibraryAccess access)
{
    std::unique_ptr<AssetLibrary> library = m_initialized ? AssetLibrary::Open(path, kind) : nullptr;
    // Without the lock the library is discarded rather than kept for reading. A read-only library
    // passes, because BeginWriting succeeds for it, though its edits are refused.
    if (library && access == LibraryAccess::kWrite && !library->BeginWriting())
        return nullptr;
    return Keep(std::move(library));
}

IAssetLibrary* AssetLibraryManager::CreateLibrary(std::wstring_view path, std::wstring_view id)
{
    return m_initialized ? Keep(AssetLibrary::Create(path, id)) : nullptr;
}

IAssetLibrary* AssetLibraryManager::Keep(std::unique_ptr<AssetLibrary> library)
{
    if (!library)
        return nullptr;
    // A schema that is already known under the same id stays; the one from this library is then
    // not recorded.
    for (const DefinitionPtr& definition : library->Content().GetDefinitions())
        m_schemas.try_emplace(definition->GetSchema().GetId(), definition->Data().schema);
    return m_libraries.emplace_back(std::move(library)).get();
}

bool AssetLibraryManager::CloseLibrary(IAssetLibrary& library)
{
    // Uncommitted edits must first be committed, or dropped through ReopenForReading. After
    // success the reference is no longer valid.
    if (Concrete(library).HasUncommittedEdits())
        return false;
    std::erase_if(m_libraries, [closed = &library](const auto& open) { return open.get() == closed; });
    return true;
}

bool AssetLibraryManager::ReopenForWriting(IAssetLibrary& library)
{
    // Works on the same object, so pointers to the library remain good. Content may change here if
    // the file did.
    return Concrete(library).BeginWriting();
}

void AssetLibraryManager::ReopenForReading(IAssetLibrary& library)
{
    // Drops whatever has not been committed.
    Concrete(library).EndWriting();
}

bool AssetLibraryManager::CommitLibrary(IAssetLibrary& library)
{
    return Concrete(library).Commit();
}

std::unique_ptr<IAssetSerializer> AssetLibraryManager::CreateSerializer(const IAssetSerializer::Options& options)
{
    if (options.format != IAssetSerializer::kStandardFormat)
        return nullptr;
    // The serializer gets the resolver only when external files are to be embedded, and null
    // otherwise.
    return std::make_unique<AssetSerializer>(options.embedExternalResources ? &m_resolver : nullptr);
}

std::unique_ptr<IAssetDeSerializer> AssetLibraryManager::CreateDeSerializer()
{
    return std::make_unique<AssetDeSerializer>();
}

std::vector<SystemLibrary> AssetLibraryManager::GetSystemLibraries() const
{
    std::vector<SystemLibrary> libraries;
    // Only lists what the settings name; nothing is opened here.
    for (const auto& [path, level] : HNx::Settings().assetPlatform.systemLibraries)
        libraries.push_back({HNx::NormalizeSeparators(path), level});
    return libraries;
}

std::wstring AssetLibraryManager::GetDefaultTextureLibraryPath() const
{
    return HNx::NormalizeSeparators(HNx::Settings().assetPlatform.textureFolder);
}

SchemaPtr AssetLibraryManager::FindKnownSchema(std::wstring_view id) const
{
    const auto found = m_schemas.find(id);
    return found != m_schemas.end() ? found->second : nullptr;
}

// Records all schemas found in the folder, not just the one asked for, even if that one is
// missing. Those already known under the same id are kept, while the result comes from what was
// just read. A source that raises an XML error gives null and records nothing.
SchemaRef AssetLibraryManager::LoadSchema(std::wstring_view id, std::wstring_view folder)
{
    try
    {
        const SchemaMap schemas = ReadSchemaSource(folder, m_embodiedCarbon);
        m_schemas.insert(schemas.begin(), schemas.end());
        const auto found = schemas.find(id);
        return found != schemas.end() ? found->second : nullptr;
    }
    catch (const KQxXmlElement::exception&)
    {
        return nullptr;
    }
}

InstanceRef AssetLibraryManager::Instantiate(const IAssetSchema& schema, std::wstring_view libraryId,
                                             std::wstring_view name) const
{
    // The schema must be owned by a shared pointer, since the new asset shares in owning it.
    DefinitionData data = DefinitionData::Blank(static_cast<const AssetSchema&>(schema).shared_from_this());
    data.guid = NewGuidText();
    // The asset comes from no stored definition, so its new GUID doubles as its id.
    data.id = data.guid;
    data.libraryId = libraryId;
    data.texts.name = LocalizedText::Of(name);
    return AssetDefinition::Create(std::move(data))->Instantiate();
}

IAssetLibraryManager* GetIAssetLibraryManager()
{
    // Null when the asset API cannot be loaded.
    return LoadAssetApi() ? &AssetLibraryManager::Get() : nullptr;
}

void SetEmbodiedCarbonEnabled(bool enabled)
{
    // Affects only schemas loaded from now on; those already known stay as they are.
    AssetLibraryManager::Get().SetEmbodiedCarbonEnabled(enabled);
}

} // namespace quorvane::platform::assets
