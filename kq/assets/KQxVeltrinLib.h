#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <map>
#include <set>

/// One open asset library, with an index of the assets that have been asked for so far.
///
/// An asset's key in the index is its sharing key, or its full id when an asset of another name has that key. Where an
/// id is asked for, the key serves too. A library that cannot be opened answers null, false or an empty text. Pointers
/// into the index are good until their asset is unloaded or reloaded.
class KQ_API KQxVeltrinLib
{
public:
    enum class libType : int32_t
    {
        kNotSet = 0, ///< also every library that was first opened for writing, or created
        kSystemAppearance = 1,
        kQuorvanePhysical = 2,
        kAdvancedAppearance = 3,
        kAdvancedPhysical = 4,
        kSystemPhysical = 5,
        kOther = 6,
    };

    /// The texts are those of the asset locale at the time of indexing.
    struct KQxVeltrinAssetInfo
    {
        std::wstring key;
        std::wstring id;
        std::wstring uiName;
        /// The full path of the file that pictures the asset; empty when it is not found.
        std::wstring file;
        std::wstring type;
        std::wstring description;
        std::wstring category;
        std::wstring internalName;
        HNxGUID guid = HNxGUID::Random();
        /// A template: no preset, and not listed by GetAssetNames.
        bool flagged = false;
    };

    struct KQxVeltrinAsset : KQxVeltrinAssetInfo
    {
        /// Each is fetched on first use.
        assets::DefinitionRef definition;
        KQxVeltrinAssetPtr sharedInstance;
        KQxVeltrinAssetPtr genericInstance;
    };

    KQxVeltrinLib(IAssetLibrary* library, bool openForWriting);
    KQxVeltrinLib(const KQxVeltrinLib&) = delete;
    KQxVeltrinLib& operator=(const KQxVeltrinLib&) = delete;

    /// The asset type of "Colors" or "Materials"; empty for any other collection.
    static std::wstring ColNameToAssetType(std::string_view collectionName);

    /// Gets the platform's library of this path from the library manager, unless there is one already.
    /// @param force whether to try again after a failure.
    bool LoadLib(bool force);
    /// Loads first if need be.
    IAssetLibrary* GetAssetLibrary();
    /// Ignored when the library has one.
    void SetAssetLibrary(IAssetLibrary* library);
    std::wstring GetLibraryId();
    /// The library id that the asset's definition records.
    std::wstring GetLibraryId(const std::wstring& assetId);

    const std::wstring& GetLibPath() const { return m_path; }
    const std::wstring& GetLibName() const { return m_name; }
    libType GetLibraryType() const { return m_type; }
    bool LibLoaded() const { return m_library != nullptr; }
    bool LibLoadFailed() const { return m_loadFailed; }
    bool IsUserAddedLibrary() const { return m_userAdded; }
    bool IsAPIAddedLibrary() const { return m_apiAdded; }
    bool IsOpenWriting() const { return m_openForWriting; }

    void SetLibPath(const std::wstring& path) { m_path = path; }
    void SetLibName(const std::wstring& name) { m_name = name; }
    void SetLibraryType(libType type) { m_type = type; }
    void SetLoadFailed(bool failed) { m_loadFailed = failed; }
    void SetUserAddedLibrary(bool added) { m_userAdded = added; }
    void SetAPIAddedLibrary(bool added) { m_apiAdded = added; }
    void SetOpenWriting(bool open) { m_openForWriting = open; }

    /// Also makes the path from the folder and the name, and records the name in the folder preferences.
    void SetLibFolder(const std::wstring& folder);
    /// Takes path, folder and name from the platform's current system library.
    /// @return whether there is a folder.
    bool SetLibFolderUsingAPI();

    bool IsSystem() const { return m_type >= libType::kSystemAppearance && m_type <= libType::kSystemPhysical; }
    /// True also when the library is not loaded, or its file is protected.
    bool IsReadOnly() const;
    /// Whether the file is read-only, or a file named like it plus ".log" lies beside it.
    static bool IsFileProtected(const std::wstring& path);

    /// Reads the asset's definition into the index. Like loading presets and reloading, it does nothing while asset
    /// libraries and style collections are being synchronised.
    KQxVeltrinAsset* LoadAsset(const std::wstring& id);
    /// Indexes, once, every asset of the type that is not flagged and is neither a Kestra nor a tiling asset.
    void LoadMaterialPresets(const std::wstring& assetType);
    void LoadMaterialPresets(const std::string& collectionName);

    /// These look in the index only.
    const KQxVeltrinAssetInfo* GetAssetInfo(const std::wstring& key) const { return GetAsset(key); }
    bool FindAssetById(const std::wstring& key) const { return GetAsset(key) != nullptr; }
    bool FindAssetByName(const std::wstring& name, const std::wstring& assetType) const;
    /// @return the key; empty when there is none.
    std::wstring GetAssetIdByName(const std::wstring& name, const std::wstring& assetType) const;

    /// These append what the index holds, in the order of the UI names. An empty collection name or type means all.
    /// GetAssetIdentifiers gives keys, and GetAssetNames gives each name once.
    void GetAssetIdentifiers(std::vector<const std::wstring*>& keys, const std::string& collectionName) const;
    void GetAssetNames(std::vector<const std::wstring*>& names, const std::string& collectionName) const;
    void GetAssetsInfo(std::vector<const KQxVeltrinAssetInfo*>& infos, const std::string& collectionName,
                       bool uniqueNames) const;
    void GetAssetIdsAndCategories(const std::wstring& assetType, std::vector<std::wstring>& keys,
                                  std::vector<std::wstring>& categories) const;
    /// Asks the platform for the present category of an asset that is in the index.
    bool GetAssetCategory(const std::wstring& key, std::wstring& category) const;

    /// These index the asset if need be.
    std::wstring GetUINameByID(const std::wstring& id);
    std::wstring GetCategoryByID(const std::wstring& id);
    std::wstring GetDescriptionByID(const std::wstring& id);
    std::wstring GetInternalNameByID(const std::wstring& id);
    HNxGUID GetGUIDByID(const std::wstring& id);
    const IAssetDefinition* GetAssetDefinition(const std::wstring& id);
    /// Whether the library has the asset in the version of that GUID.
    bool IsGlobalAsset(const std::wstring& id, const HNxGUID& guid);

    /// The one instance that all users of the asset share, which must not be changed. A nil GUID accepts any version.
    KQxVeltrinAssetPtr GetAssetInstance(const std::wstring& id, const HNxGUID& guid);
    KQxVeltrinAssetPtr GetAssetInstanceByName(const std::wstring& name, const std::string& collectionName,
                                              const HNxGUID& guid);
    KQxVeltrinAssetPtr GetCloneAssetInstance(const std::wstring& id, const HNxGUID& guid);
    /// The generic counterpart of a shared instance; null for an asset that equals none.
    KQxVeltrinAssetPtr GetGenericInstance(const KQxVeltrinAssetPtr& asset);
    /// Makes the asset the shared instance, if there is none yet and the GUID is the library's.
    void SetAssetInstance(const std::wstring& id, const HNxGUID& guid, const KQxVeltrinAssetPtr& asset);
    /// These make a separate instance.
    KQxVeltrinAssetPtr InstantiateAsset(const std::wstring& id);
    KQxVeltrinAssetPtr InstantiateAsset(const IAssetSchema* schema, const std::wstring& name);

    /// Empties the index, and loads those presets again that were appearances, materials or structural assets.
    void ReloadAssets();
    /// Reloads if somebody else has changed the file.
    void Refresh();
    /// Does nothing for an asset that is not in the index.
    void ReloadAsset(const std::wstring& id);
    /// Renames nothing: it brings the index up to date after a rename.
    void RenameAsset(const std::wstring& id) { ReloadAsset(id); }
    void UnloadAsset(const std::wstring& id);
    void UnloadAssets();
    /// Makes the style library's styles of this library drop their instances.
    void UnloadAssetsInCollect();

    /// Adds a copy, with its aspects when it is a material, taking write access if need be. Like every edit it reaches
    /// the file only when the library manager commits.
    /// @param id on success, the id under which the asset is found.
    /// @param newIdWhenTaken whether a taken id gives way to a new GUID, or fails.
    /// @param replaceShared whether an asset or aspect whose name is taken overwrites its namesake, or is renamed.
    bool AddAssetToLibrary(const IAssetInstance* instance, std::wstring& id, bool newIdWhenTaken, bool replaceShared);
    /// Puts a copy in the place of the asset with that id. Takes write access without marking the library as open for
    /// writing.
    bool OverrideAssetInLibrary(const KQxVeltrinAssetPtr& asset, const std::wstring& id);

    /// Deletes the asset unless a material uses it. A material takes the aspects that only it uses along, and their
    /// ids are given. Like the next two, this needs write access and leaves the index alone.
    bool DeleteAsset(const std::wstring& id, std::wstring& appearanceId, std::wstring& structuralId);
    bool DeleteSharedAsset(const IAssetInstance* instance);
    bool RenameSharedAsset(const std::wstring& id, const std::wstring& oldName, const std::wstring& newName);
    /// Takes a deleted asset out of the index and, with `checkAspects`, one appearance and one structural asset that
    /// the library no longer has. Gives the names that the asset and that appearance had.
    void UpdateAssetsForMaterialDeleting(const std::wstring& key, bool checkAspects, std::wstring& materialName,
                                         std::wstring& appearanceName);

    /// How many materials use the library's asset of the instance's name and schema; at least 1 when there is one, and
    /// only then is the name given.
    int32_t GetAssetNameSharedCount(const IAssetInstance* instance, std::wstring& name);
    bool IsSharedAssetNameUsed(const IAssetInstance* instance, std::wstring& name);
    bool IsSharedMaterialNameUsed(const IAssetInstance* instance) const;
    /// Numbers the instance's name so that no asset of the library has it.
    /// @return false also when none had it.
    bool UniqueInstanceName(IAssetInstance* instance);

protected:
    KQxVeltrinAsset* GetAsset(const std::wstring& key) const;
    /// @return the record that stands for the definition, new or not.
    KQxVeltrinAsset* LoadAsset(const IAssetDefinition& definition, const std::wstring& assetType);

private:
    KQxVeltrinAsset* FindOrLoad(const std::wstring& id);
    KQxVeltrinAsset* FindByKeyOrSharingKey(const std::wstring& id) const;
    std::vector<const KQxVeltrinAsset*> RecordsOfType(const std::wstring& assetType) const;
    std::wstring ResolveFile(const std::wstring& name) const;
    void ReloadPresets();

    /// What the platform has now for the asset; the index lags behind deletions and shared renames.
    assets::DefinitionRef GetPresentDefinition(const std::wstring& id);
    bool IsSharedNameUsed(const IAssetInstance& instance);
    bool ReplaceNamesake(const IAssetInstance& instance, bool isMaterial, std::wstring& id);
    bool PrepareAspects(const IAssetInstance& material, bool replaceShared);
    const KQxVeltrinAsset* FindFirstDeleted(const std::wstring& assetType) const;

    std::map<std::wstring, std::unique_ptr<KQxVeltrinAsset>, HNx::OrdinalLess> m_assets;
    std::multimap<std::wstring, KQxVeltrinAsset*, HNx::OrdinalLess> m_assetsByName;
    IAssetLibrary* m_library;
    bool m_loadFailed = false;
    libType m_type = libType::kNotSet;
    bool m_userAdded = false;
    bool m_apiAdded = false;
    std::set<std::wstring, HNx::OrdinalLess> m_presetTypes;
    std::wstring m_path;
    std::wstring m_folder;
    std::wstring m_name;
    bool m_openForWriting;
};
