#pragma once

#include "kq/styles/KQxStylesManager.h"

class KQxHatchPatternManager;

/// The style library: one for the process, in the transient segment. A collection is read on its first request and is
/// kept until Unload, which unloading the library also does.
class KQ_API KQxGlobalStylesManager : public KQxStylesManager
{
public:
    /// Set when a library file could not be read whole. Nothing is saved then, until Unload.
    static bool c_bDamagedStylesLibrary;

    /// During an import, a temporary library that holds what the export file brought.
    static KQxGlobalStylesManager& GetInstance();

    /// Where the library, a temporary one too, and all its styles live.
    static DMeSegment* LibrarySegment();

    ~KQxGlobalStylesManager() override;

    const DMeMetaType* GetMeta() const override;

    /// Never null. The id counts only for an asset-backed kind, where an empty one means the active asset library.
    FWxStylesCollection* GetStylesCollection(const std::string& name, const std::wstring& libraryId) const override;
    bool IsGlobal() const override { return true; }
    void CopyStyle(const FWxStyleRefs& styles) override;
    DMeRef<FWxStyle> CopyStyle(const DMeRef<FWxStyle>& style) override;

    /// Never null. Here an empty id means the host's own material library.
    /// @param load whether a collection that has to be made is also filled.
    FWxStylesCollection* GetGlobalStylesCollection(const std::string& name, bool load,
                                                   const std::wstring& libraryId) const;

    /// Made, with the built-in patterns, on the first request.
    KQxHatchPatternManager* GetHatchPatternManager() const;

    /// While disabled, no library file is read.
    static void DrawingManager_DisableGlobalStyles(bool disable) { c_bGlobalStylesDisabled = disable; }

    /// Has the next request for an asset-backed collection drop the asset libraries that the project no longer lists.
    static void SetRemoveRedundantVeltrinLibrariesStatus(bool remove) { c_bRemoveRedundantLibraries = remove; }

    static bool IsImporting() { return c_bImporting; }

    /// @name The library files
    /// @{

    /// Writes the loaded collections. The host takes the folder's lock.
    /// @return how many files were written.
    static int32_t SaveAllCollections();

    /// Rewrites the files of a library folder in the current versions. Edits that were not saved are lost.
    /// @return how many files were written.
    int32_t MigrateLibrary(const std::wstring& folder);

    /// Deletes every collection with its styles, and all but the built-in hatch patterns.
    static void Unload();

    static bool IsWritable();

    /// Whether no file has been written since its collection was read.
    static bool CollectionsInSync();
    static bool IsDamaged() { return c_bDamagedStylesLibrary; }

    /// Whether a file of an older version has been read since the last save.
    static bool WillMigrate() { return c_bWillMigrate; }

    /// Resolves the parent's first reference element of that name and type.
    /// @throws HNxResult when there is none, and as GetStyleByReferenceElement does.
    static DMeRef<FWxStyle> GetStyleByReference(const KQxXmlElement& parent, const std::string& collectionName,
                                                std::wstring_view type, std::wstring_view elementName);
    /// @}

private:
    friend class FWxStylesCollection;
    friend class KQxLocalStylesManager;

    /// Puts the library aside for the length of an import.
    class ImportScope;

    KQxGlobalStylesManager() = default;

    /// With a closing separator.
    static std::wstring GetLibraryFolder();

    /// Loads every other collection too, so that all files that cannot be read are reported together.
    static void RecoverFromUnreadableFile(const std::wstring& path);

    static KQxGlobalStylesManager* c_pInstance;
    static bool c_bImporting;
    static bool c_bGlobalStylesDisabled;
    static bool c_bRemoveRedundantLibraries;
    static bool c_bWillMigrate;
    static std::wstring c_folderOverride; ///< Stands for the styles folder while a library is migrated.

    mutable DMeRef<KQxHatchPatternManager> m_hatchPatterns;
};

KQ_API const DMeMetaType& _InitMeta(const KQxGlobalStylesManager*);
