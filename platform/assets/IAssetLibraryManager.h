#pragma once

#include "platform/assets/IAssetSerializer.h"

#include <cstdint>

namespace quorvane::platform::assets
{

/// Finds the files that assets name.
class KQ_API IFileResolver
{
public:
    /// An empty folder, and one that is listed already, are ignored.
    virtual void AddSearchFolder(std::wstring_view folder) = 0;
    virtual size_t GetSearchFolderCount() const = 0;
    /// The regular file that a full path names, or that a relative one names in the first search folder to have it.
    /// @return its full path; empty when there is none.
    virtual std::wstring Resolve(std::wstring_view name) const = 0;

protected:
    ~IFileResolver() = default;
};

enum class LibraryKind
{
    kBuiltIn, ///< always read-only
    kUser,
};

enum class LibraryAccess
{
    kRead,
    kWrite,
};

/// A library that was installed with the platform. The level says how complete its content is.
struct SystemLibrary
{
    std::wstring path;
    uint32_t level = 0;
};

class KQ_API IAssetLibraryManager
{
public:
    /// No library opens before this, or after Shutdown.
    virtual void Initialize() = 0;
    /// Closes every library, dropping uncommitted edits, and forgets schemas and search folders. Instances live on.
    virtual void Shutdown() = 0;

    /// Every call gives a library of its own. Write access is a lock that one of them holds at a time, across
    /// processes; a read-only library needs none, and refuses the edits instead.
    /// @return null when the file is missing or damaged, or write access is taken.
    virtual IAssetLibrary* OpenLibrary(std::wstring_view path, LibraryKind kind, LibraryAccess access) = 0;
    /// Makes an empty library, open for writing, whose file appears with the first commit.
    /// @return null when the file exists, the id is empty or the folder cannot be written.
    virtual IAssetLibrary* CreateLibrary(std::wstring_view path, std::wstring_view id) = 0;
    /// @return false, and the library stays open, while it has uncommitted edits.
    virtual bool CloseLibrary(IAssetLibrary& library) = 0;

    /// Takes write access, and with it what others have committed. @return false when somebody else has it.
    virtual bool ReopenForWriting(IAssetLibrary& library) = 0;
    /// Gives write access up, and drops uncommitted edits.
    virtual void ReopenForReading(IAssetLibrary& library) = 0;
    /// Writes the edits, if any, and keeps write access. After a failure the file is as it was and the edits remain.
    virtual bool CommitLibrary(IAssetLibrary& library) = 0;

    /// @return null for a format that the platform does not have.
    virtual std::unique_ptr<IAssetSerializer> CreateSerializer(const IAssetSerializer::Options& options) = 0;
    virtual std::unique_ptr<IAssetDeSerializer> CreateDeSerializer() = 0;

    virtual IFileResolver& GetFileResolver() = 0;
    virtual std::vector<SystemLibrary> GetSystemLibraries() const = 0;
    /// Empty when no textures are installed.
    virtual std::wstring GetDefaultTextureLibraryPath() const = 0;

    /// Looks among the schemas of the libraries opened and the folders read so far. @return null when there is none.
    virtual SchemaRef FindSchema(std::wstring_view id) const = 0;
    /// Looks in the folder's "AssetSchemas.xml". @return null when that is missing or damaged, or lacks the schema.
    virtual SchemaRef LoadSchema(std::wstring_view id, std::wstring_view folder) = 0;
    /// Makes an asset with the schema's default values and a new GUID. Library id and name may be empty.
    virtual InstanceRef Instantiate(const IAssetSchema& schema, std::wstring_view libraryId,
                                    std::wstring_view name) const = 0;

protected:
    ~IAssetLibraryManager() = default;
};

/// Loads the asset platform on first use.
/// @return the manager of the process; null when the asset platform is not installed.
KQ_API IAssetLibraryManager* GetIAssetLibraryManager();

/// Whether schemas read from folders from now on keep their embodied-carbon properties, as they do at first.
KQ_API void SetEmbodiedCarbonEnabled(bool enabled);

} // namespace quorvane::platform::assets
