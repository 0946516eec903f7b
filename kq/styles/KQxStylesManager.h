#pragma once

#include "kq/styles/KQxStyleTypes.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"
#include "platform/os/Language.h"

#include <list>

class FWxStylesCollection;
class KQxXmlElement;

/// Owns the style collections of one document, or of the style library. A kind has one collection in each, except that
/// the library has one of an asset-backed kind for every asset library.
class KQ_API KQxStylesManager : public DMeIDed
{
public:
    /// The internal name and the current version of a kind's collection. It converts to the name.
    class KQ_API Collection
    {
    public:
        static constexpr uint16_t kUnregistered = 0xFFFF;

        /// One with a version is listed by GetCollection for as long as it lives.
        explicit Collection(std::string name, uint16_t version = kUnregistered);
        Collection(const Collection&) = delete;
        Collection& operator=(const Collection&) = delete;
        ~Collection();

        const std::string& Name() const { return m_name; }
        uint16_t Version() const { return m_version; }
        operator const std::string&() const { return m_name; }
        friend bool operator==(const Collection& collection, std::string_view name)
        {
            return collection.m_name == name;
        }

    private:
        friend class KQxStylesManager;

        /// The library's own descriptors are in the registry from its start.
        struct BuiltIn
        {};
        Collection(BuiltIn, const char* name, uint16_t version) : m_name(name), m_version(version) {}

        std::string m_name;
        uint16_t m_version;
    };

    static const Collection c_MaterialCollection;
    static const Collection c_RenderingCollection;
    static const Collection c_LightingCollection;
    static const Collection c_SheetMetalCollection;
    static const Collection c_DimensionCollection;
    static const Collection c_TextStyleCollection;
    static const Collection c_AnalysisStyleCollection;
    static const Collection c_AnalysisSetupCollection;
    static const Collection c_LayersCollection;
    static const Collection c_ObjectDefaultsCollection;
    static const Collection c_StylesStandardCollection;
    static const Collection c_SheetMetalRulesCollection;
    static const Collection c_MarkingCollection;
    static const Collection c_EdgeSymbolCollection;
    static const Collection c_TransitionSymbolCollection;
    static const Collection c_BalloonCollection;
    static const Collection c_CenterMarkCollection;
    static const Collection c_DatumTargetCollection;
    static const Collection c_FeatureControlFrameCollection;
    static const Collection c_HatchCollection;
    static const Collection c_HoleTableCollection;
    static const Collection c_IdCollection;
    static const Collection c_LeaderCollection;
    static const Collection c_PartsListCollection;
    static const Collection c_RevisionTableCollection;
    static const Collection c_SheetMetalUnfoldCollection;
    static const Collection c_StandardCollection;
    static const Collection c_SurfaceTextureCollection;
    static const Collection c_TableCollection;
    static const Collection c_ViewAnnotationCollection;
    static const Collection c_WeldCollection;
    static const Collection c_WeldBeadCollection;
    static const Collection c_StudioLightingCollection;
    static const Collection c_StudioSceneCollection;

    static constexpr uint16_t c_MaterialCollectionVersion = 6;
    static constexpr uint16_t c_RenderingCollectionVersion = 19;
    static constexpr uint16_t c_LightingCollectionVersion = 5;
    static constexpr uint16_t c_DimensionCollectionVersion = 24;
    static constexpr uint16_t c_TextStyleCollectionVersion = 6;
    static constexpr uint16_t c_LayersCollectionVersion = 1;
    static constexpr uint16_t c_ObjectDefaultsCollectionVersion = 25;
    static constexpr uint16_t c_SheetMetalRulesCollectionVersion = 4;
    static constexpr uint16_t c_MarkingCollectionVersion = 1;
    static constexpr uint16_t c_EdgeSymbolCollectionVersion = 0;
    static constexpr uint16_t c_TransitionSymbolCollectionVersion = 0;
    static constexpr uint16_t c_BalloonCollectionVersion = 4;
    static constexpr uint16_t c_CenterMarkCollectionVersion = 3;
    static constexpr uint16_t c_DatumTargetCollectionVersion = 1;
    static constexpr uint16_t c_FeatureControlFrameCollectionVersion = 6;
    static constexpr uint16_t c_HatchCollectionVersion = 3;
    static constexpr uint16_t c_HoleTableCollectionVersion = 8;
    static constexpr uint16_t c_IdCollectionVersion = 1;
    static constexpr uint16_t c_LeaderCollectionVersion = 3;
    static constexpr uint16_t c_PartsListCollectionVersion = 4;
    static constexpr uint16_t c_RevisionTableCollectionVersion = 2;
    static constexpr uint16_t c_SheetMetalUnfoldCollectionVersion = 3;
    static constexpr uint16_t c_StandardCollectionVersion = 27;
    static constexpr uint16_t c_SurfaceTextureCollectionVersion = 4;
    static constexpr uint16_t c_TableCollectionVersion = 1;
    static constexpr uint16_t c_ViewAnnotationCollectionVersion = 2;
    static constexpr uint16_t c_WeldCollectionVersion = 4;
    static constexpr uint16_t c_WeldBeadCollectionVersion = 6;
    static constexpr uint16_t c_StudioLightingCollectionVersion = 4;
    static constexpr uint16_t c_StudioSceneCollectionVersion = 3;

    KQxStylesManager(const KQxStylesManager&) = delete;
    KQxStylesManager& operator=(const KQxStylesManager&) = delete;

    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    const DMeMetaType* GetMeta() const override;

    /// This body only looks, and answers null for a collection that is missing; both managers make it.
    virtual FWxStylesCollection* GetStylesCollection(const std::string& name, const std::wstring& libraryId) const;
    virtual bool IsGlobal() const = 0;

    /// Brings styles from the other side, library or document, with the styles that they use. A style of the same name
    /// that is here already is the result instead; it takes the other's content only when the current
    /// KQxDeepStyleAssignmentContext lists the document style's name.
    /// @return the argument when there is nothing to copy.
    /// @{
    virtual void CopyStyle(const FWxStyleRefs& styles) = 0;
    virtual DMeRef<FWxStyle> CopyStyle(const DMeRef<FWxStyle>& style) = 0;
    /// @}

    /// These append, by internal name and then by age.
    /// @{
    void GetAllCollections(const std::string& name, std::vector<FWxStylesCollection*>* collections) const;
    void GetAllCollections(std::vector<FWxStylesCollection*>* collections) const;
    std::vector<FWxStylesCollection*> GetAllCollections() const;
    /// @}

    /// Deletes every collection of that name.
    void DeleteStylesCollection(const std::string& name);

    /// A registered descriptor; null for an index out of range.
    static const Collection* GetCollection(int32_t index);
    static int32_t GetCollectionCount();

    /// Reads the collection name and the version of a library file. False leaves both alone.
    static bool GetCollectionInfo(const std::wstring& path, std::wstring& name, int32_t& version);

    /// Whether the kind is backed by assets.
    static bool StyleFromVeltrinLibrary(const std::string& collectionName);
    static bool StyleHasXmlFile(const std::string& collectionName);

    /// Writes an export file with the styles and all that they refer to. A failure is reported.
    void ExportStyle(const FWxStyleRefs& styles, const std::wstring& path) const;

    /// Resolves what FWxStyle::GetStyleReference wrote; null for a reference to no style.
    /// @throws HNxResult when the element has another type or collection, or the style is missing.
    DMeRef<FWxStyle> GetStyleByReferenceElement(const KQxXmlElement& element, const std::string& collectionName,
                                                std::wstring_view type) const;

    void FixPtrsMigrate(DMeMetaContext& context);

protected:
    using CollectionMap =
        DMeContainer<std::multimap<std::string, DMeRef<FWxStylesCollection>, std::less<>,
                                   DMeAllocator<std::pair<const std::string, DMeRef<FWxStylesCollection>>>>>;

    KQxStylesManager() = default;
    explicit KQxStylesManager(const DMeStream* stream) : DMeIDed(stream) {}
    ~KQxStylesManager() override;

    /// @param manager the new collection's manager: null in the style library.
    FWxStylesCollection* CreateCollection(const std::string& name, KQxStylesManager* manager,
                                          const std::wstring& libraryId) const;
    void DeleteAllCollections();

    /// Appends the styles that the "SubStyle" elements anywhere below the element name.
    void FindSubStyles(const KQxXmlElement& element, std::list<DMeRef<FWxStyle>>& styles) const;
    DMeRef<FWxStyle> GetStyleByReferenceInSpecifiedLib(const KQxXmlElement& element, const std::string& collectionName,
                                                       const std::wstring& libraryId, const std::wstring& name,
                                                       LANGID language) const;

    /// Collections are made on first request, also of a constant manager.
    mutable CollectionMap m_collections;

private:
    KQxXmlElement MakeExportRoot(const FWxStyleRefs& styles) const;

    /// Searches the asset libraries, and falls back on the default material with a warning.
    DMeRef<FWxStyle> GetMaterialByReference(const KQxXmlElement& element) const;
};

KQ_API const DMeMetaType& _InitMeta(const KQxStylesManager*);
