#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "platform/assets/IAssetSerializer.h"
#include "platform/util/HNxString.h"

#include <map>
#include <set>

class KQxVeltrinLib;

/// The open asset libraries of the process. It owns them: a pointer is good until its library is unloaded.
///
/// Libraries are kept under their full path with the platform's separators; nothing else is normalised, so case counts.
/// A path that failed to open once, even for writing, is never tried again.
class KQ_API KQxVeltrinLibManager
{
public:
    KQxVeltrinLibManager(const KQxVeltrinLibManager&) = delete;
    KQxVeltrinLibManager& operator=(const KQxVeltrinLibManager&) = delete;

    /// @param initialize whether to try InitializeLibManager first.
    static KQxVeltrinLibManager& GetVeltrinLibManager(bool initialize);
    /// The manager, connected to the asset platform if that can be done.
    static KQxVeltrinLibManager& Get() { return GetVeltrinLibManager(true); }

    /// Connects to the asset platform and opens the system appearance library, if there is one.
    bool InitializeLibManager();
    /// Drops every library and disconnects. The project's libraries cannot be loaded together again afterwards.
    void Uninitialize();
    /// Uninitializes and forgets what the asset layer has learnt since the library was loaded: the paths that failed,
    /// the folders, the asset language, the property map and the preferences. The library does this when it is
    /// unloaded, so that the next load starts out as the first did.
    void Reset();
    /// @return null when not connected.
    IAssetLibraryManager* GetAssetLibManager() const { return m_platform; }

    /// The library of that path, opened if need be; null when it cannot be.
    KQxVeltrinLib* LoadVeltrinLibByPath(const std::wstring& path);
    /// The loaded library of exactly that key; nothing is opened.
    KQxVeltrinLib* GetVeltrinLibByPath(const std::wstring& path) const;
    /// Looks among the loaded libraries, then among the project's. An empty id means the system appearance library.
    KQxVeltrinLib* GetVeltrinLib(const std::wstring& libraryId);
    /// Empty when no loaded library has the id.
    std::wstring GetVeltrinLibPathById(const std::wstring& libraryId) const;

    KQxVeltrinLib* GetSystemAppearanceLib();
    KQxVeltrinLib* GetAdvancedAppearanceLib();
    KQxVeltrinLib* GetQuorvanePhysicalLib();
    KQxVeltrinLib* GetAdvancedPhysicalLib();
    /// The host's own material library.
    KQxVeltrinLib* GetSystemPhysicalLib();
    /// Creates the user's favourites library when its file is missing.
    KQxVeltrinLib* GetFavoriteLib();
    /// The project's active appearance library, or its active material library.
    KQxVeltrinLib* GetActiveLib(bool appearance);
    /// Kept from the first call until the library is unloaded.
    static const std::wstring& GetFavoriteLibraryFullPath();

    /// These replace the vectors' content with loaded libraries, in the order of their paths.
    bool GetAllVeltrinLibs(std::vector<KQxVeltrinLib*>& libraries) const;
    void GetAllVeltrinLibs(std::vector<std::wstring>& paths, std::vector<KQxVeltrinLib*>& libraries) const;
    bool GetUserAddedLibs(std::vector<KQxVeltrinLib*>& libraries) const;

    /// These open the project's libraries, and list them in its order.
    /// @return false when one would not open.
    bool GetAllVeltrinLibsFromProject(std::vector<KQxVeltrinLib*>& libraries);
    bool GetCustomerLibsFromProject(std::vector<KQxVeltrinLib*>& libraries);

    /// Lists the project's libraries that hold assets for the collection; for "Colors", those without materials.
    bool GetLibraryFullPathsFromProjectOnType(const std::string& collectionName, std::vector<std::wstring>& paths);

    /// Opens the project's libraries and the favourites. Afterwards it answers true without work, until
    /// ResetAllLoadedFlag.
    /// @param unloadOthers whether to unload first every library that the project does not list, built-in ones too.
    bool LoadAllVeltrinLibsFromProject(bool unloadOthers);
    void ResetAllLoadedFlag() { m_allLoaded = false; }

    /// @return null when the library cannot be opened, or somebody else is writing it.
    KQxVeltrinLib* OpenLibraryForWriting(const std::wstring& path);
    /// Makes the library, open for writing, unless that path is loaded, and copies the source's assets into it. The
    /// copies are the caller's to commit.
    /// @return null when the file exists, or it or the copies cannot be written.
    KQxVeltrinLib* CreateVeltrinLib(const std::wstring& path, const std::wstring& libraryId, KQxVeltrinLib* source);

    /// @return the same library, even when it is locked: its IsOpenWriting tells.
    KQxVeltrinLib* ReOpenLibForWriting(KQxVeltrinLib* library);
    /// Drops uncommitted edits from the platform's library; the index keeps what it has.
    /// @return the same library.
    KQxVeltrinLib* ReOpenLibForReading(KQxVeltrinLib* library);
    /// A library that was open for writing is open for reading afterwards, even when the edits could not be written.
    bool CommitLibrary(KQxVeltrinLib* library);
    bool AbortLibrary(KQxVeltrinLib* library);
    /// A path that is not loaded counts as locked. The test keeps the write access that it takes.
    bool IsLibraryLocked(const std::wstring& path);

    /// A library that the platform refuses to close stays loaded, after an alert.
    void UnloadLibrary(const std::wstring& path);
    void UnloadAllCustomizedLibraries();
    /// Works once in a load of the library.
    void UnloadAllLibraries();
    /// Makes the libraries, and the style library's styles, let go of their assets. The libraries stay open.
    void ClearAllLibraries();

    /// These give null when not connected.
    std::unique_ptr<IAssetSerializer> CreateSerializer(const IAssetSerializer::Options& options);
    std::unique_ptr<IAssetDeSerializer> CreateDeSerializer();
    /// Makes an asset from a schema of the design data folder.
    KQxVeltrinAssetPtr InstantiateAsset(const std::wstring& schemaId, const std::wstring& libraryId,
                                        const std::wstring& name);
    KQxVeltrinAssetPtr InstantiateAsset(const IAssetSchema* schema, const std::wstring& libraryId,
                                        const std::wstring& name);

    /// The path of the system appearance library, else of the platform's first system library.
    std::wstring GetSystemLibraryPath() const;
    std::wstring GetSystemLibraryPath(size_t index) const;
    /// The path of the platform's first system library of the full level, else of its first of the highest level.
    std::wstring GetCurrentSystemLibraryPath() const;

private:
    KQxVeltrinLibManager();
    ~KQxVeltrinLibManager();

    KQxVeltrinLib* Open(const std::wstring& key, bool forWriting);
    KQxVeltrinLib* Enter(const std::wstring& key, IAssetLibrary* platformLibrary, bool forWriting);
    IAssetLibrary* PlatformLibraryOf(KQxVeltrinLib* library);
    KQxVeltrinLib* ClearLibrary(const std::wstring& key);
    bool LoadEach(const std::vector<std::wstring>& paths, std::vector<KQxVeltrinLib*>& libraries);
    std::vector<std::wstring> GetLoadedPaths() const;

    IAssetLibraryManager* m_platform = nullptr;
    std::map<std::wstring, std::unique_ptr<KQxVeltrinLib>, HNx::OrdinalLess> m_libraries;
    std::set<std::wstring, HNx::OrdinalLess> m_failedPaths;
    bool m_open = true;
    bool m_allLoaded = false;
    bool m_loadingProject = false;
};
