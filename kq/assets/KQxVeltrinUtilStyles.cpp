/*
 * Connects document styles with the asset instances behind them: it finds one from the other,
 * tests whether a style or a physical aspect is already present, and copies appearance thumbnails
 * to materials. Assets are reached through the library manager, by library id or path, and styles
 * through a collection of the styles manager. Matching goes mainly by UI name, so names must be
 * formed alike on both sides. The functions that collect names append to the caller's list and do
 * not clear it.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/AssetStyles.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/util/Lookup.h"

namespace
{

// This also serves as the null check for callers, which dereference the collection only after it
// has returned true.
bool IsInDocument(const FWxStylesCollection* collection)
{
    return collection && collection->IsLocalCollection();
}

bool IsAspectShared(const FWxStylesCollection& collection, const KQxVeltrinAssetPtr& material,
                    const std::wstring& assetType)
{
    const std::wstring name = KQxVeltrinUtil::GetAssetInstanceUIName(AspectOf(material, assetType));
    // One match is not sharing, since a single style may be the material's own; only a second
    // style connected to an aspect of that name makes it shared.
    return collection.GetStyleByConnectedInstUIName(name, assetType).size() > 1;
}

} // namespace

// The style stores only ids, so its library has to be known to the manager. A reference without
// target or an unknown library gives null.
KQxVeltrinAssetPtr KQxVeltrinUtil::GetAssetInsByStyle(const DMeRef<FWxVeltrinStyleBase>& style)
{
    KQxVeltrinLib* library =
        style.HasTarget() ? KQxVeltrinLibManager::Get().GetVeltrinLib(style->GetVeltrinLibraryId()) : nullptr;
    return library ? library->GetAssetInstance(style->GetVeltrinMaterialId(), style->GetVeltrinAssetGUID()) : nullptr;
}

// The search uses the name that the instance itself carries, in the collection requested with an
// empty library id. The asset's library id still takes part in the match, subject to the caller's
// filter.
DMeRef<FWxStyle> KQxVeltrinUtil::GetStyleByAssetInstance(const KQxVeltrinAssetPtr& asset,
                                                         const DMeRef<KQxLocalStylesManager>& stylesManager,
                                                         const std::string& collectionName,
                                                         KQxStyleTypes::EKQxStyleFilter filter)
{
    if (asset.IsNull() || !stylesManager.HasTarget())
        return nullptr;
    return stylesManager->GetStylesCollection(collectionName, {})
        ->GetStyleByName(GetAssetInstanceUIName(asset), GetAssetInstanceLibId(asset), filter);
}

DMeRef<FWxStyle> KQxVeltrinUtil::GetStyleByAssetInstanceID(const KQxVeltrinAssetPtr& asset,
                                                           const DMeRef<KQxLocalStylesManager>& stylesManager,
                                                           const std::string& collectionName)
{
    if (asset.IsNull() || !stylesManager.HasTarget())
        return nullptr;
    const std::wstring libraryId = GetAssetInstanceLibId(asset);
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(libraryId);
    if (!library)
        return nullptr;
    // The name comes from the library's index by sharing key and not from the instance, so a style
    // is found under the name the library holds even if the instance carries another. The
    // collection is that of the asset's library.
    const std::wstring name = library->GetUINameByID(GetAssetSharingKey(GetAssetInstanceId(asset)));
    return stylesManager->GetStylesCollection(collectionName, libraryId)
        ->GetStyleByName(name, libraryId, KQxStyleTypes::kLibraryOnly);
}

// Looks for an equal style under the same name or one of its numbered variants. For a style named
// Steel the candidates are Steel, Steel-1, Steel-2 and so on. The first name without a matching
// style ends the search, so a variant behind a gap in the numbering is not reached.
bool KQxVeltrinUtil::ContainVeltrinStyle(FWxStylesCollection* collection, const DMeRef<FWxVeltrinStyleBase>& style)
{
    if (!collection || !style.HasTarget())
        return false;

    std::wstring name = style->GetStyleName();
    for (uint32_t counter = 1;; ++counter)
    {
        const auto candidate =
            collection->GetStyleByName(name, collection->GetVeltrinLibId(), KQxStyleTypes::kLibraryOnly)
                .As<FWxVeltrinStyleBase>();
        if (!candidate.HasTarget())
            return false;
        if (style->LegacyValueEqual(candidate))
            return true;
        // The suffix is added to the original name each time; extending the last candidate would
        // give Steel-1-2 instead of Steel-2.
        name = style->GetStyleName() + L'-' + std::to_wstring(counter);
    }
}

void KQxVeltrinUtil::GetCollectionAppInstName(FWxStylesCollection* collection, std::vector<std::wstring>& names)
{
    if (!IsInDocument(collection))
        return;
    for (const FWxStyle* style : collection->GetOwnStyles())
        names.push_back(style->GetStyleName());
}

void KQxVeltrinUtil::GetCollectionStructuralInstNames(FWxStylesCollection* collection, std::vector<std::wstring>& names)
{
    if (!IsInDocument(collection))
        return;
    for (const FWxVeltrinStyleBase* style : AssetStylesOf(collection))
    {
        const KQxVeltrinAssetPtr structural =
            AspectOf(style->GetVeltrinAssetInstance(false), KQxVeltrinDefs::s_asset_type_structural);
        // Materials without a structural aspect are passed over. Two materials with equally named
        // aspects add that name twice.
        if (structural.IsNotNull())
            names.push_back(GetAssetInstanceUIName(structural));
    }
}

// Both flags are set on every call, to false for a null material or a collection outside the
// document. The return value repeats the appearance flag, so structural sharing has to be read
// from structuralShared.
bool KQxVeltrinUtil::ExistSharedAssetInLocal(FWxStylesCollection* collection, const KQxVeltrinAssetPtr& material,
                                             bool& appearanceShared, bool& structuralShared)
{
    const bool canShare = material.IsNotNull() && IsInDocument(collection);
    structuralShared = canShare && IsAspectShared(*collection, material, KQxVeltrinDefs::s_asset_type_structural);
    appearanceShared = canShare && IsAspectShared(*collection, material, KQxVeltrinDefs::s_asset_type_appearance);
    return appearanceShared;
}

// Collects the names of library definitions that match the material's own aspects. Names handed in
// by the caller count towards the result, which allows one list to be used over several libraries.
bool KQxVeltrinUtil::ExistSharedAsset(const std::wstring& libraryPath, const KQxVeltrinAssetPtr& material,
                                      std::vector<std::wstring>& names)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().LoadVeltrinLibByPath(libraryPath);
    if (!library)
        return true;
    const std::vector<assets::DefinitionRef> definitions = library->GetAssetLibrary()->GetDefinitions();
    if (definitions.empty() || material.IsNull())
        return !names.empty();
    if (AspectOf(material, KQxVeltrinDefs::s_asset_type_structural).IsNull())
        return false;

    // Both sides are asked for their name in the same locale, as names from different locales
    // could not be compared.
    const std::wstring locale = GetVeltrinLocale();
    for (const assets::DefinitionRef& definition : definitions)
    {
        const std::wstring& type = definition->GetType();
        if (type != KQxVeltrinDefs::s_asset_type_structural && type != KQxVeltrinDefs::s_asset_type_appearance)
            continue;
        const KQxVeltrinAssetPtr aspect = AspectOf(material, type);
        const std::wstring& name = definition->GetUIName(locale);
        // The aspect is the material's one of the definition's type, so a structural name cannot
        // match an appearance. The last test keeps a name from being listed twice.
        if (aspect.IsNotNull() && aspect->GetUIName(locale) == name && !HNx::Contains(names, name))
            names.push_back(name);
    }
    return !names.empty();
}

void KQxVeltrinUtil::SynchronizeMaterialThumbnails(DMeDatabase* document)
{
    const IFxStyles* styles = DMe::InterfaceOf<IFxStyles>(document);
    if (!styles)
        return;
    for (const auto* style : AssetStylesOf(styles->GetStylesCollection(KQxStylesManager::c_MaterialCollection)))
    {
        const KQxVeltrinAssetPtr material = style->GetVeltrinAssetInstance(false);
        const KQxVeltrinAssetPtr appearance = AppearanceOf(material);
        // A material without an appearance keeps the thumbnail it has.
        if (appearance.IsNull())
            continue;
        // Image and type are copied together, because the type describes the image it came with.
        SetAssetInstanceThumbnail(material, GetAssetInstanceThumbnail(appearance));
        SetAssetInstanceThumbnailType(material, GetAssetInstanceThumbnailType(appearance));
    }
}
