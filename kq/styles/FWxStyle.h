#pragma once

#include "kq/styles/KQxNameDesc.h"
#include "kq/styles/KQxStyleTypes.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"
#include "platform/os/Language.h"

#include <optional>

class FWxSceneDoc;
class FWxStylesCollection;
class KQxXmlElement;

/// The base of every style kind: a named definition in a collection of a document or of the style library.
///
/// A style is made with `new (segment)` and ends through Delete, with its collection or with its segment. One that is
/// made in the style library's segment is a library style, and keeps its texts in several languages.
class KQ_API FWxStyle : public DMeIDed
{
public:
    enum FWxStyleEditFlag : uint32_t
    {
        ModDel = 0,
        NotMod = 1,
        NotModDel = 3 ///< Advice to the host only: Delete does not consult the flag.
    };

    /// The bits of MarkEdited.
    enum EditChange : uint16_t
    {
        kNoChange = 0,
        kUpdate = 1
    };

    enum class UpdatePolicy : uint32_t
    {
        kNever = 0,
        kPrompt = 1,
        kAlways = 2
    };

    enum class PurgePolicy : uint32_t
    {
        kAutomatic = 0,
        kManual = 1
    };

    enum class UpdateStatus
    {
        kInSync = 0,
        kLibraryNewer = 1,
        kLocallyEdited = 2,
        kBothChanged = 4
    };

    enum class PurgeStatus
    {
        kNotPurgeable = 0,
        kEqualToLibrary = 1,
        kPurgeable = 2
    };

    enum class ReferenceStatus
    {
        kNotInDocument = 0,
        kNotInLibrary = 1,
        kInLibrary = 2
    };

    enum EGetReferencedStylesOptions : uint32_t
    {
        kAllReferences = 0,
        kDirectReferencesOnly = 1
    };

    using LanguageMap = DMeMap<LANGID, KQxNameDesc>;
    using Paths = std::vector<std::wstring>;

    /// The owner of a use that belongs to no object, and so to no segment's record.
    static constexpr const void* kNoOwner = nullptr;

    FWxStyle(const std::wstring& name, FWxStyleEditFlag editFlag);
    explicit FWxStyle(const DMeStream* stream);
    FWxStyle(const FWxStyle&) = delete;

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    /// An override calls this body, which takes the description, the category and the auxiliary data and brings the
    /// update counters in step. Names, flags, policies, use counts and the collection stay.
    virtual FWxStyle& operator=(const FWxStyle& other) = 0;

    /// An override calls this body, which compares the descriptions.
    virtual bool operator==(const FWxStyle& other) const = 0;
    bool operator!=(const FWxStyle& other) const { return !operator==(other); }

    /// Neither repairs the name nor tells the collection: FWxStylesCollection::RenameStyle does both. The first name
    /// also gives the internal name.
    virtual void SetStyleName(const std::wstring& name);

    /// The base keeps a category only among a library style's translations, and always answers an empty one.
    virtual std::wstring GetCategory() const { return {}; }
    virtual void SetCategory(const std::wstring& category);

    virtual void TranslateStyleData(LANGID /*oldLanguage*/, LANGID /*newLanguage*/) {}

    /// Leaves the collection and destroys the style. False, changing nothing, unless it IsDeleteable and its owning
    /// collection, if any, holds it.
    virtual bool Delete();

    virtual void UpdateDependents() {}

    /// In the status queries an empty asset library id means the active library of an asset-backed kind.
    virtual PurgeStatus GetPurgeStatus(const std::wstring& libraryId) const;

    /// Appends the styles that this one uses, depth first and with repeats. A kind calls GetReferencedStylesHelper for
    /// each reference that it holds.
    /// @param paths may be null.
    virtual void GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                                     EGetReferencedStylesOptions options) const = 0;
    virtual void GetReferencedStyles(FWxStyleRefs& styles, EGetReferencedStylesOptions options) const;

    /// Makes a document style use another style in place of one that it uses.
    virtual void ReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle);

    /// Writes the kind's data into a "Style" element.
    /// @return the version of that data.
    virtual int32_t SaveAttributes(KQxXmlElement& element) const = 0;
    virtual void SerializeExtendAttributes(KQxXmlElement& /*element*/, int32_t /*version*/) {}
    virtual void DeserializeExtendAttributes(const KQxXmlElement& /*element*/, int32_t /*version*/) {}

    /// What the user calls the kind's collection.
    virtual std::wstring GetStylesCollectionName() const = 0;
    virtual const std::string& GetInternalStylesCollectionName() const = 0;

    virtual bool AllowedAsStandardSubStyle() const { return true; }
    virtual bool CanExport() const { return true; }
    virtual bool CanRename() const { return true; }
    virtual bool CanReplace() const { return true; }
    virtual uint32_t TextColorInStylesEditor() const;

    /// Empty unless the style is backed by an asset of a library.
    virtual const std::wstring& GetVeltrinLibraryId() const;

protected:
    ~FWxStyle() override;

    /// Called for every style read from a library or export file, once it is in its collection.
    virtual void PostLoadStyle(int32_t /*fileVersion*/) {}
    virtual void DoReplaceStyle(const DMeRef<FWxStyle>& /*oldStyle*/, const DMeRef<FWxStyle>& /*newStyle*/) {}

public:
    virtual bool CheckStyleInDocument(FWxSceneDoc* /*document*/) { return true; }

    /// @name Names
    /// @{
    const std::wstring& GetStyleName() const { return m_name; }
    const std::wstring& GetStyleDescription() const { return m_description; }
    void SetStyleDescription(const std::wstring& description);

    /// The same in every language and kept through renames: usually "1:", the first name and a line feed.
    const std::wstring& GetInteralStyleName() const { return m_internalName; }

    /// Replaces control characters, trims white space and names what is left empty. It does nothing when the running
    /// language's locale cannot be used.
    /// @return whether more than trimming was needed.
    static bool RepairStyleName(std::wstring& name);
    /// Whether the repair would leave the name as it is, and the locale can be used.
    static bool IsRepairedStyleName(std::wstring_view name);

    /// The prefix, or else this style's name, then a backslash and the name.
    std::wstring FormatFullyQualifiedStyleName(const std::wstring& prefix, const std::wstring& name) const;
    /// @}

    /// @name Translations
    /// Only a library style has any. A new language starts out with the style's own texts.
    /// @{

    /// @return what RepairStyleName said of the name.
    bool AddNameTranslation(LANGID language, const std::wstring& name);
    void AddDescriptionTranslation(LANGID language, const std::wstring& description);
    void AddDescriptionTranslation(LANGID language, std::wstring&& description);
    void AddCategoryTranslation(LANGID language, const std::wstring& category);

    /// Null unless the style has exactly that language.
    const KQxNameDesc* FindTranslation(LANGID language) const;
    /// Empty unless the style has exactly that language.
    const std::wstring& GetNameByLanguage(LANGID language) const;

    /// Appends them in ascending order.
    void GetAllLanguages(std::vector<LANGID>* languages) const;

    /// Null for a document style.
    const LanguageMap* GetLanguageMapConst() const { return m_languages ? &*m_languages : nullptr; }
    static LANGID GetStyleLanguage();
    /// @}

    FWxStyleEditFlag GetStyleEditFlag() const { return m_editFlag; }
    bool IsModifiable() const { return (m_editFlag & NotMod) == 0; }
    bool IsDefault() const { return m_isDefault; }
    void SetDefault(bool isDefault) { m_isDefault = isDefault; }
    PurgePolicy GetPurgePolicy() const { return m_purgePolicy; }
    void SetPurgePolicy(PurgePolicy policy) { m_purgePolicy = policy; }

    /// @name A document style against its library copy
    /// @{

    /// The edits since the two were last brought in step, or the document was opened.
    uint32_t GetUpdatesCounter() const { return m_updatesCounter; }
    void CleanStyleEdits();
    UpdateStatus GetUpdateStatus(const std::wstring& libraryId) const;
    ReferenceStatus GetReferenceStatus(const std::wstring& libraryId) const;
    /// @}

    /// @name Use counts
    /// The owner is any address inside the object that uses the style. Uses from another document are not counted, and
    /// only a document's styles count any. Each function returns the count that it works on. KQxStyleRef makes these
    /// calls for its holder.
    /// @{
    int32_t IncrementUseCount(const void* owner);
    int32_t IncrementUseCount(const FWxStyle* owner) { return IncrementUseCount(static_cast<const void*>(owner)); }
    int32_t DecrementUseCount(const void* owner, uint32_t count);
    int32_t DecrementUseCount(const FWxStyle* owner, uint32_t count)
    {
        return DecrementUseCount(static_cast<const void*>(owner), count);
    }

    /// The uses by objects that are not saved. Unlike the persistent uses, these are not recorded in the owner
    /// segment's outgoing references, so giving back a segment's uses leaves them counted until their owners let go.
    int32_t IncrementTransCount(const void* owner);
    int32_t DecrementTransCount(const void* owner, uint32_t count);

    /// For a restored user of the style: counts only when the stored count was given up.
    int32_t IncrementUseCountAfterReset(const void* owner);
    bool UseCountRecalculated() const { return m_recalculateUseCount; }
    void ForceUseCount(int32_t count) { m_useCount = count; }

    /// Both kinds of use together.
    int32_t GetUseCount() const;
    /// @}

    const DMeRef<FWxStylesCollection>& GetOwningCollection() const { return m_owningCollection; }

    /// Whether the style is in a document's collection.
    bool IsCached() const;

    /// A document's style must be unused and not the default; any other may always go.
    bool IsDeleteable() const;

    /// @name Library and export files
    /// @{

    /// Fills a "Style" element, but for the extend attributes.
    /// @return the version written.
    int32_t SaveStyle(KQxXmlElement& element) const;
    void SaveExtendAttributes(KQxXmlElement& element, int32_t version);
    void LoadExtendAttributes(const KQxXmlElement& element, int32_t version);

    /// Such as "Layers 'Visible' 1033"; empty for no style.
    static std::wstring GetStyleReference(const DMeRef<FWxStyle>& style);

    /// An element of that name whose "Type" is the type, and which names the style if there is one.
    static KQxXmlElement GetStyleReference(const DMeRef<FWxStyle>& style, std::wstring_view type,
                                           std::wstring_view elementName);
    /// @}

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult PostRestoreMigrate(DMeMetaContext& context);
    HNxResult Clone(FWxStyle* destination, DMeCloneCommander* commander) const;

    /// Adds the clone to the collection of its kind where it now lives.
    HNxResult PostClone(const FWxStyle* source, DMeCloneCommander* commander);

protected:
    /// A name whose second character is a colon is taken to be an internal name already.
    /// @param force whether to replace an internal name that is set.
    void AssignInternalName(const std::wstring& name, bool force);
    void AssignInternalName(std::wstring&& name, bool force);

    /// What was once the default style is now called "Generic".
    void MigrateDefaultInternalName();

    LanguageMap* GetLanguageMap() { return m_languages ? &*m_languages : nullptr; }

    /// Counts an edit and adds the bits to those that wait for UpdateDependents; kNoChange clears them.
    void MarkEdited(uint16_t bits);
    bool IsDirty() const { return m_editChange != kNoChange; }

    /// For UpdateDependents: raises an FWxStyleEditEvent with the waiting bits, if there are any, and clears them.
    void NotifyOfEdits();

    void SetUpdatesCounter(uint32_t value) { m_updatesCounter = static_cast<uint16_t>(value); }

    /// Records that one style has just been copied to another. A copy into the library changes both.
    static void SetUpdates(const FWxStyle* from, FWxStyle* to);

    /// Gives up the stored use count, for the restored users to rebuild.
    void ResetUseCount();

    void SetOwningCollection(const DMeRef<FWxStylesCollection>& collection) { m_owningCollection = collection; }

    /// For an override of Delete. False when the style has an owning collection which does not hold it.
    bool LeaveOwningCollection();

    /// A style that is being walked already is listed but not entered again.
    void GetReferencedStylesHelper(const DMeRef<FWxStyle>& style, FWxStyleRefs& styles, Paths* paths,
                                   const std::wstring& prefix, EGetReferencedStylesOptions options) const;

private:
    friend class FWxStylesCollection;
    friend class KQxBadStylesInDCSegmentMigrator;

    bool IsLibraryStyle() const;
    KQxNameDesc* TranslationToEdit(LANGID language);
    void SetInternalName(std::wstring name);
    const FWxStyle* FindLibraryCopy(const std::wstring& libraryId) const;

    /// Clears what only means something in the process that made it.
    void ForgetRunningState();
    void LoadEarlyForm(DMeStream& stream);
    void RepairBlankInternalName();

    /// Puts a restored style that has lost its collection into that of its kind.
    void VerifyStyle();

    FWxStyleEditFlag m_editFlag = ModDel;
    uint16_t m_editChange = kNoChange;
    uint16_t m_dupliateStyle = 0; ///< Under how many names the repair of its loaded collection has met the style.
    std::wstring m_name;
    std::wstring m_description;
    std::wstring m_internalName;
    mutable uint16_t m_updatesCounter = 0;
    mutable uint16_t m_sourceUpdates = 0; ///< The library copy's counter when the two were last in step.
    int32_t m_useCount = 0;
    int16_t m_transCount = 0;
    bool m_recalculateUseCount = false;
    bool m_isDefault = false;
    mutable bool m_isBeingWalked = false;
    UpdatePolicy m_updatePolicy = UpdatePolicy::kPrompt;
    PurgePolicy m_purgePolicy = PurgePolicy::kAutomatic;
    DMeRef<FWxStylesCollection> m_owningCollection;
    std::optional<LanguageMap> m_languages;
};

KQ_API const DMeMetaType& _InitMeta(const FWxStyle*);
