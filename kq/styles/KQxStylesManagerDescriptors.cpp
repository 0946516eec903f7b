#include "kq/styles/KQxStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/Immortal.h"
#include "platform/xml/KQxXmlElement.h"

using Collection = KQxStylesManager::Collection;

const Collection KQxStylesManager::c_MaterialCollection({}, "Materials", c_MaterialCollectionVersion);
const Collection KQxStylesManager::c_RenderingCollection({}, "Colors", c_RenderingCollectionVersion);
const Collection KQxStylesManager::c_LightingCollection({}, "Lighting", c_LightingCollectionVersion);
const Collection KQxStylesManager::c_SheetMetalCollection("SheetMetal");
const Collection KQxStylesManager::c_DimensionCollection({}, "Dimension", c_DimensionCollectionVersion);
const Collection KQxStylesManager::c_TextStyleCollection({}, "Text", c_TextStyleCollectionVersion);
const Collection KQxStylesManager::c_AnalysisStyleCollection("AnalysisStyle");
const Collection KQxStylesManager::c_AnalysisSetupCollection("AnalysisSetup");
const Collection KQxStylesManager::c_LayersCollection({}, "Layers", c_LayersCollectionVersion);
const Collection KQxStylesManager::c_ObjectDefaultsCollection({}, "ObjectDefaults", c_ObjectDefaultsCollectionVersion);
const Collection KQxStylesManager::c_StylesStandardCollection("Styles Standard");
const Collection KQxStylesManager::c_SheetMetalRulesCollection({}, "SheetMetalRules",
                                                               c_SheetMetalRulesCollectionVersion);
const Collection KQxStylesManager::c_MarkingCollection({}, "Mark", c_MarkingCollectionVersion);
const Collection KQxStylesManager::c_EdgeSymbolCollection({}, "EdgeSymbol", c_EdgeSymbolCollectionVersion);
const Collection KQxStylesManager::c_TransitionSymbolCollection({}, "TransitionSymbol",
                                                                c_TransitionSymbolCollectionVersion);
const Collection KQxStylesManager::c_BalloonCollection({}, "Balloon", c_BalloonCollectionVersion);
const Collection KQxStylesManager::c_CenterMarkCollection({}, "CenterMark", c_CenterMarkCollectionVersion);
const Collection KQxStylesManager::c_DatumTargetCollection({}, "DatumTarget", c_DatumTargetCollectionVersion);
const Collection KQxStylesManager::c_FeatureControlFrameCollection({}, "FeatureControlFrame",
                                                                   c_FeatureControlFrameCollectionVersion);
const Collection KQxStylesManager::c_HatchCollection({}, "Hatch", c_HatchCollectionVersion);
const Collection KQxStylesManager::c_HoleTableCollection({}, "HoleTable", c_HoleTableCollectionVersion);
const Collection KQxStylesManager::c_IdCollection({}, "Id", c_IdCollectionVersion);
const Collection KQxStylesManager::c_LeaderCollection({}, "Leader", c_LeaderCollectionVersion);
const Collection KQxStylesManager::c_PartsListCollection({}, "PartsList", c_PartsListCollectionVersion);
const Collection KQxStylesManager::c_RevisionTableCollection({}, "RevisionTable", c_RevisionTableCollectionVersion);
const Collection KQxStylesManager::c_SheetMetalUnfoldCollection({}, "SheetMetalUnfold",
                                                                c_SheetMetalUnfoldCollectionVersion);
const Collection KQxStylesManager::c_StandardCollection({}, "Standard", c_StandardCollectionVersion);
const Collection KQxStylesManager::c_SurfaceTextureCollection({}, "SurfaceTexture", c_SurfaceTextureCollectionVersion);
const Collection KQxStylesManager::c_TableCollection({}, "Table", c_TableCollectionVersion);
const Collection KQxStylesManager::c_ViewAnnotationCollection({}, "ViewAnnotation", c_ViewAnnotationCollectionVersion);
const Collection KQxStylesManager::c_WeldCollection({}, "Weld", c_WeldCollectionVersion);
const Collection KQxStylesManager::c_WeldBeadCollection({}, "WeldBead", c_WeldBeadCollectionVersion);
const Collection KQxStylesManager::c_StudioLightingCollection({}, "StudioLighting", c_StudioLightingCollectionVersion);
const Collection KQxStylesManager::c_StudioSceneCollection({}, "StudioScene", c_StudioSceneCollectionVersion);

namespace
{

using Descriptors = std::vector<const Collection*>;

Descriptors BuiltInDescriptors()
{
    using M = KQxStylesManager;
    return {&M::c_MaterialCollection,
            &M::c_RenderingCollection,
            &M::c_LightingCollection,
            &M::c_DimensionCollection,
            &M::c_TextStyleCollection,
            &M::c_LayersCollection,
            &M::c_ObjectDefaultsCollection,
            &M::c_SheetMetalRulesCollection,
            &M::c_MarkingCollection,
            &M::c_EdgeSymbolCollection,
            &M::c_TransitionSymbolCollection,
            &M::c_BalloonCollection,
            &M::c_CenterMarkCollection,
            &M::c_DatumTargetCollection,
            &M::c_FeatureControlFrameCollection,
            &M::c_HatchCollection,
            &M::c_HoleTableCollection,
            &M::c_IdCollection,
            &M::c_LeaderCollection,
            &M::c_PartsListCollection,
            &M::c_RevisionTableCollection,
            &M::c_SheetMetalUnfoldCollection,
            &M::c_StandardCollection,
            &M::c_SurfaceTextureCollection,
            &M::c_TableCollection,
            &M::c_ViewAnnotationCollection,
            &M::c_WeldCollection,
            &M::c_WeldBeadCollection,
            &M::c_StudioLightingCollection,
            &M::c_StudioSceneCollection};
}

Descriptors& Registry()
{
    static Immortal<Descriptors> registry(BuiltInDescriptors());
    return *registry;
}

} // namespace

Collection::Collection(std::string name, uint16_t version) : m_name(std::move(name)), m_version(version)
{
    if (version != kUnregistered)
        Registry().push_back(this);
}

Collection::~Collection()
{
    std::erase(Registry(), this);
}

const Collection* KQxStylesManager::GetCollection(int32_t index)
{
    return index >= 0 && index < GetCollectionCount() ? Registry()[index] : nullptr;
}

int32_t KQxStylesManager::GetCollectionCount()
{
    return static_cast<int32_t>(Registry().size());
}

bool KQxStylesManager::GetCollectionInfo(const std::wstring& path, std::wstring& name, int32_t& version)
{
    KQxXmlElement root;
    try
    {
        root.load(path);
    }
    catch (const KQxXmlElement::exception&)
    {
        return false;
    }
    if (!root.attribute_exists(StyleXml::kVersion))
        return false;
    name = root.name();
    version = root[StyleXml::kVersion].as_long();
    return true;
}

bool KQxStylesManager::StyleFromVeltrinLibrary(const std::string& collectionName)
{
    return collectionName == c_MaterialCollection || collectionName == c_RenderingCollection;
}

bool KQxStylesManager::StyleHasXmlFile(const std::string& collectionName)
{
    return collectionName != c_AnalysisStyleCollection && collectionName != c_AnalysisSetupCollection &&
           collectionName != c_SheetMetalCollection && !StyleFromVeltrinLibrary(collectionName);
}
