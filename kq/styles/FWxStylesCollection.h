#pragma once

#include "kq/currency/KQxStyleLanguage.h"
#include "kq/styles/FWxStyle.h"
#include "platform/os/Language.h"
#include "platform/os/Time.h"
#include "platform/util/HNxString.h"

#include <unordered_set>

class FWxVeltrinStyleBase;
class KQxStylesManager;
class KQxVeltrinAssetPtr;

/// The styles of one kind in a document or in the style library, by display name without regard to case. It owns them.
///
/// "The library collection" is the style library's of the same kind and asset library; asking for it loads it. The
/// listings append to what they are given.
class KQ_API FWxStylesCollection : public DMeIDed, public KQxStyleLanguage
{
public:
    using Filter = KQxStyleTypes::EKQxStyleFilter;
    using ConnectedStyles = DMeVector<std::pair<KQxVeltrinAssetPtr, DMeRef<FWxStyle>>>;

    enum class SaveOutcome
    {
        kWritten,
        kSkipped,
        kFailed
    };

    /// The order of style names.
    struct NameLess
    {
        using is_transparent = void;
        bool operator()(std::wstring_view a, std::wstring_view b) const { return CaseInsensitiveCompare(a, b) < 0; }
    };

    explicit FWxStylesCollection(const DMeStream* stream);
    FWxStylesCollection(const FWxStylesCollection&) = delete;
    FWxStylesCollection& operator=(const FWxStylesCollection&) = delete;

    /// Deletes the styles. One that refuses is left to its segment.
    ~FWxStylesCollection() override;

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    /// Collates in the running language.
    /// @return below, equal to or above 0.
    static int CaseInsensitiveCompare(std::wstring_view a, std::wstring_view b);

    /// Finds out, at load, whether the running language's locale can compare text.
    static void TestLocale();
    static bool IsLocaleUsable();

    bool IsLocalCollection() const { return m_manager.IsSet(); }

    /// For a library collection, the style library.
    KQxStylesManager* GetStylesManager() const;
    const std::string& GetInternalName() const { return m_internalName; }

    /// Empty unless this is a library collection of an asset-backed kind.
    const std::wstring& GetVeltrinLibId() const { return m_libraryId; }

    /// What the user calls the collection. The internal name serves when there is no style to ask.
    std::wstring GetStylesCollectionName() const;
    uint32_t GetStylesCount() const { return static_cast<uint32_t>(m_styles.size()); }

    /// @name Adding, removing and renaming
    /// @{

    /// Takes the style, with its name repaired and, in a document, its internal name made unique.
    /// @return null for a style of another kind, which is refused, but also when the style was added under a changed
    /// name because its own was taken.
    FWxStyle* AddStyle(FWxStyle* style);
    DMeRef<FWxStyle> AddStyle(const DMeRef<FWxStyle>& style);

    /// Adds the style, as "Name-1", "Name-2" and so on when its name is taken.
    /// @return whether the name had to be changed.
    bool AddStyleUnique(FWxStyle* style) { return AddStyleUnique(style, nullptr); }

    /// Hands the style of that name to the caller; a default style keeps its flag and its use. Null when there is none.
    DMeRef<FWxStyle> RemoveStyle(const std::wstring& name);

    /// Goes by the style's name, so the result may be another object.
    DMeRef<FWxStyle> RemoveStyle(const DMeRef<FWxStyle>& style);

    /// Null, changing nothing, when the new name needs repair or is taken, even by the style itself.
    DMeRef<FWxStyle> RenameStyle(const std::wstring& oldName, const std::wstring& newName);

    /// Repairs the new name and makes it unique. False unless the collection holds this very style under its name.
    bool RenameStyle(const DMeRef<FWxStyle>& style, std::wstring& newName);

    /// Like renaming by name, but nobody is told and the migrated names stay.
    void RenameMigrationStyle(const std::wstring& oldName, const std::wstring& newName);
    /// @}

    /// @name The default style
    /// Only a document collection has one, and holds a use of it.
    /// @{

    /// Goes by the style's name. Null when the collection has no such style.
    DMeRef<FWxStyle> SetDefaultStyle(const DMeRef<FWxStyle>& style);

    /// Chooses one when none is set: by the internal name "1:Default", else "1:Generic", else the first.
    DMeRef<FWxStyle> GetDefaultStyle();
    /// @}

    /// @name Lookups
    /// @{
    DMeRef<FWxStyle> GetFirstStyle() const;
    DMeRef<FWxStyle> GetStyleByName(const std::wstring& name, const std::wstring& libraryId, Filter filter) const;

    /// For an asset-backed kind the library part is the active asset library, then every other that is loaded.
    DMeRef<FWxStyle> GetStyleByName(const std::wstring& name, Filter filter) const;

    /// The "1:" in front and the line feed behind may be left out.
    DMeRef<FWxStyle> GetStyleByInternalName(const std::wstring& internalName, Filter filter) const;

    /// The first style that equals the value, here or else in the library collection.
    FWxStyle* GetStyleByValue(const FWxStyle* value) const;

    /// The style of that name in this very collection, be it a document's or the library's.
    FWxStyle* FindOwnStyle(std::wstring_view name) const;

    /// The styles of this very collection, in the order of their names.
    std::vector<FWxStyle*> GetOwnStyles() const;
    /// @}

    /// @name Listings
    /// @{

    /// Leaves out, under every filter, the library styles whose name the document has. Sorts the whole vector.
    void GetAllStyles(DMeVector<FWxStyle*>& styles, Filter filter) const;

    /// Each name once, sorted. The pointers are good until their collection changes.
    void GetAllStyles(std::vector<const std::wstring*>& names, Filter filter) const;
    void GetAllStyles(DMeVector<std::wstring>* names, Filter filter) const;

    /// The display names of the styles that GetStyleByInternalName would accept. Sorts the whole vector and drops
    /// repeats from it.
    void GetAllStylesByInternalName(DMeVector<std::wstring>* names, const std::wstring& internalName,
                                    Filter filter) const;
    /// @}

    /// @name The names that asset-backed styles had in earlier releases
    /// @{

    /// The first mapping of an old name stays.
    void AddMigratedStyleNameMap(const std::wstring& oldName, const std::wstring& newName);

    /// @return whether a current name was found. The result may be written even when none was.
    bool GetMigratedStyleName(const std::wstring& oldName, std::wstring& result, Filter filter);
    /// @}

    /// @name Translations
    /// Each looks for the first style that has exactly this text in the one language, and gives its text in the other;
    /// failing that, the text itself.
    /// @{
    std::wstring TranslateStyleName(const std::wstring& name, LANGID from, LANGID to, bool loadLanguage);
    std::wstring TranslateStyleDesc(const std::wstring& description, LANGID from, LANGID to) const;
    std::wstring TranslateStyleCategory(const std::wstring& category, LANGID from, LANGID to) const;
    /// @}

    /// @name The library file
    /// @{

    /// Fills a library collection from its file or its asset library. Failures are reported.
    void LoadCollection();

    /// Adds the styles under the root of a library file or a wrapper of an export file.
    /// @param importing whether a style whose name is taken is dropped rather than renamed.
    /// @param loaded may be null; receives each style that was added, and for a dropped one the holder of its name.
    HNxResult LoadStyles(const KQxXmlElement& root, bool importing, FWxStyleRefs* loaded = nullptr);

    /// Skips a file whose styles have not all been read, since they would be lost, and a collection whose name cannot
    /// be a file's. A failure is reported, and leaves the old file.
    SaveOutcome SaveCollection() const;

    /// Whether the file has been written since it was read, be it by this process.
    bool FileTimeChanged() const;

    /// Whether every style is in step with its library copy.
    bool IsInSync() const;
    bool IsWritable() const;

    /// The asset library that the first style under a wrapper of an export file names; empty when there is none.
    static std::wstring GetVeltrinLibIdFromNode(const KQxXmlElement& wrapper);
    /// @}

    /// @name Asset-backed kinds
    /// @{

    /// Adds a style for every asset of the collection's asset library.
    HNxResult LoadStyles(bool importing);

    /// Adds the style of one asset, unless a library collection has it already.
    HNxResult LoadStyle(const std::wstring& assetId, bool importing);

    /// Gives every style its asset's texts in that language.
    HNxResult LoadStylesLanguageMap(LANGID language);

    /// The document styles with a connected asset of that type and name, each beside that asset.
    ConnectedStyles GetStyleByConnectedInstUIName(const std::wstring& uiName, const std::wstring& assetType) const;
    /// @}

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context);
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult PostRestoreMigrate(DMeMetaContext& context);

protected:
    /// @param manager null for a library collection.
    FWxStylesCollection(const std::string& internalName, KQxStylesManager* manager, const std::wstring& libraryId);

private:
    friend class FWxStyle;
    friend class KQxCollectionsFactory;

    /// Names that collate as equal have one form without case, and so one hash.
    struct NameHash
    {
        size_t operator()(std::wstring_view name) const { return HNx::HashWithoutCase(name); }
    };

    struct NameEqual
    {
        bool operator()(std::wstring_view a, std::wstring_view b) const { return CaseInsensitiveCompare(a, b) == 0; }
    };

    /// An entry of a damaged document may have no style.
    using StyleMap = DMeMap<std::wstring, DMeRef<FWxStyle>, NameLess>;
    using TextField = std::wstring KQxNameDesc::*;

    /// A library collection's texts in two languages.
    class Glossary;

    /// What a load holds until its pointers are fixed or, for the earliest versions, until it is restored.
    struct StoredStyles
    {
        DMeMap<std::wstring, FWxStyle*, NameLess> pointers;
        FWxStyle* defaultPointer = nullptr;
        DMeMap<std::wstring, DMeRef<FWxStyle>, HNx::OrdinalLess> references;
    };

    bool IsAssetBacked() const;
    bool SearchesDocument(Filter filter) const;
    FWxStylesCollection* GetLibraryCollection() const { return GetLibraryCollection(m_libraryId); }
    FWxStylesCollection* GetLibraryCollection(const std::wstring& libraryId) const;

    /// The first style that `find` gives for a collection that the filter searches.
    template <class Find>
    FWxStyle* FindFirst(Filter filter, Find find) const;

    /// The collections that the filter searches, in order.
    std::vector<const FWxStylesCollection*> CollectionsOf(Filter filter) const;

    /// The style of the first entry that has one.
    FWxStyle* FirstEntryStyle() const;

    /// The entries of this very collection whose style answers to the internal name.
    std::vector<const StyleMap::value_type*> FindByInternalName(const std::wstring& internalName) const;

    /// @param formerName receives the name that the style had, when it is changed.
    bool AddStyleUnique(FWxStyle* style, std::wstring* formerName);
    /// @param named the entry under the style's name, or the end.
    bool ReclaimIfHeld(FWxStyle& style, StyleMap::const_iterator named);
    FWxStyle* Add(const DMeRef<FWxStyle>& style, std::wstring name);

    /// The part of Add that follows the repair of the name.
    FWxStyle* Enter(const DMeRef<FWxStyle>& style, const std::wstring& name, bool isAnnounced);

    /// Gives the style the name and a unique internal name.
    /// @return false when the name is taken.
    bool TryEnter(FWxStyle& style, const std::wstring& name);
    bool AddUnderUniqueName(FWxStyle& style, std::wstring name);

    /// Adds the style under a name that is repaired and free, which it takes when it is renamed.
    /// @return isRenamed.
    bool AddUnderName(FWxStyle& style, const std::wstring& name, bool isRenamed);
    bool UniqueName(std::wstring& name) const;

    /// Numbers a repaired name that is taken until it is free.
    void NumberTakenName(std::wstring& name) const;

    /// Numbers the internal name until no style of this document collection has it.
    bool UniqueInternalName(std::wstring& internalName);

    StyleMap::const_iterator FindEntry(std::wstring_view name) const;

    /// The entry that holds this very style, whatever it is called now; the end when there is none.
    StyleMap::const_iterator FindEntryOf(const FWxStyle& style) const;
    DMeRef<FWxStyle> RemoveEntry(StyleMap::const_iterator entry);
    void EraseEntry(StyleMap::const_iterator entry);

    /// Takes the entry out of the map, and leaves its style alone.
    void FreeName(StyleMap::const_iterator entry);

    /// Moves a style's entry to a free name, which it trims. Null when the rename is refused.
    FWxStyle* Rekey(const std::wstring& oldName, std::wstring& newName);

    /// Empties the map, for its styles to be entered anew.
    StyleMap TakeStyles();

    /// Enters the style under the name, made unique, and gives it that name.
    void EnterUnique(std::wstring& name, FWxStyle& style);

    void NotifyOfStylesComboBoxChange() const;
    void UpdateMigratedNameMap(const std::wstring& oldName, const std::wstring& newName);
    bool GetMigratedLibraryName(const std::wstring& oldName, std::wstring& result) const;

    /// For a document that was stored in another language.
    bool GetMigratedForeignName(const std::wstring& oldName, std::wstring& result, Filter filter);
    bool FindMigratedName(const std::wstring& oldName, std::wstring& result) const;
    std::wstring TranslateText(TextField field, const std::wstring& text, LANGID from, LANGID to) const;

    /// Empty when the collection's name cannot be a file's.
    std::wstring GetCollectionFilename() const;
    void GetCollectionFileLastWriteTime(FILETIME& time) const;

    /// @return whether the file's styles were taken in.
    bool LoadLibraryRoot(const KQxXmlElement& root);
    DMeRef<FWxStyle> LoadStyleElement(const KQxXmlElement& element, int32_t fileVersion, bool importing);
    static void LoadNames(FWxStyle& style, const KQxXmlElement& element);
    KQxXmlElement MakeLibraryRoot() const;

    void LoadEarlyForm(DMeStream& stream);
    void LoadStylePointers(DMeStream& stream);
    void EnterEarlyStyles();

    /// @name The repair of a restored collection
    /// @{
    void ValidateCollection();
    void TranslateStyle(bool migrating);
    void TranslateThroughLibrary(const std::wstring& name, FWxStyle& style, const Glossary& glossary);
    void TranslateByItself(FWxVeltrinStyleBase& style);
    void RepairStyleNames();
    void MigrateVeltrinDefinitions();
    void MigrateStyleNames();
    /// @}

    std::string m_internalName;
    DMeRef<FWxStyle> m_defaultStyle;
    DMeRef<KQxStylesManager> m_manager;
    StyleMap m_styles;
    LCID m_collectionLocale = 0;  ///< The language that the names are in.
    LCID m_translationLocale = 0; ///< The language that they were stored in.
    FILETIME m_lastUpdated{};
    std::wstring m_ownFile; ///< The library file that was read whole into the collection, or written from it.
    DMeMap<std::wstring, std::wstring, NameLess> m_migratedNames;
    std::wstring m_libraryId;

    /// The styles' repaired internal names, which spare each addition to a document a walk. Built on demand, and
    /// dropped when a style changes its internal name. Only asked whether it holds a name, so hashed.
    std::optional<std::unordered_multiset<std::wstring, NameHash, NameEqual>> m_internalNames;

    /// The number that each clashing name was last given. All below it are taken until a name is freed.
    mutable std::map<std::wstring, uint32_t, NameLess> m_lastNumbers;
    std::unique_ptr<StoredStyles> m_stored;
};

KQ_API const DMeMetaType& _InitMeta(const FWxStylesCollection*);
