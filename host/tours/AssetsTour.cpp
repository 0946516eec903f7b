/*
 * Builds a small asset library from templates, then renames and deletes in it, checking after each
 * stage which styles the library offers. Assets are edited through handles, but the checks read
 * the styles collections, so they also show that those follow changes to the file. The second tour
 * opens the library left by the first and empties it.
 */
#include "host/tours/Tour.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/styles/FWxStyle.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/graphics/PLxColor.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"

namespace
{

using Assets = KQxVeltrinAPIUtils;
using Names = std::vector<std::wstring>;

constexpr wchar_t kLibraryName[] = L"Foundry.qorvlib";
constexpr AssetTypeEnum kMaterial = AssetTypeEnum::kMaterial;

void CheckStyles(const Tour& tour, const std::string& collectionName, const Names& expected)
{
    // The library's id is derived from its path. The lists are compared whole, so order and
    // duplicates matter and an empty expectation means no styles at all.
    const FWxStylesCollection* collection = KQxGlobalStylesManager::GetInstance().GetStylesCollection(
        collectionName, Assets::GetLibId(tour.Path(kLibraryName)));
    Names names;
    for (const FWxStyle* style : collection->GetOwnStyles())
        names.push_back(style->GetStyleName());
    tour.Check(names == expected,
               HNx::FormatString16(L"  {}: [{}]", HNx::MakeWideString(collectionName), fmt::join(names, L", ")));
}

KQxVeltrinAssetPtr MakeAppearance(const Tour& tour)
{
    KQxVeltrinAssetPtr appearance;
    Assets::GetTemplateAppearance(Assets::GetTemplateAppearanceAssetId(AssetLocalTypeEnum::kMetal), appearance);
    tour.Check(Assets::SetAssetUIName(appearance, L"Sand Cast") &&
                   Assets::SetColorValue(appearance, L"metal_color", {{0.35f, 0.35f, 0.37f, 1.0f}}, true),
               L"Made a dark appearance from the metal template");
    return appearance;
}

KQxVeltrinAssetPtr MakeMaterial(const Tour& tour)
{
    const std::wstring aspects = Assets::PropertyNameForPhysicalAspects();
    KQxVeltrinAssetPtr material;
    // The operands run from left to right, so the template is fetched before it is named, and the
    // appearance is made only if both succeed. Its own check is therefore reported before this
    // one.
    tour.Check(Assets::GetTemplatePhysicalMaterial(material) && Assets::SetAssetUIName(material, L"Cast Iron") &&
                   Assets::SetConnectedAsset(material, aspects, MakeAppearance(tour)),
               L"Made a material with that appearance");

    // The repair supplies the structural asset that the template lacks.
    Assets::ValidateMaterialAsset(material, nullptr, true, nullptr);
    KQxVeltrinAssetPtr structural;
    // The same property holds the appearance and the structural asset, so the type name is needed
    // to pick one.
    Assets::GetConnectedAsset(material, aspects, Assets::AssetTypeEnumToString(AssetTypeEnum::kStructural), structural);
    tour.Check(Assets::SetAssetUIName(structural, L"Cast Iron") &&
                   Assets::SetFloatValue(structural, L"structural_density", {7200.0}, true),
               L"Gave it a structural asset and a density");
    return material;
}

} // namespace

void AssetsTour(Tour& tour)
{
    const std::wstring path = tour.Path(kLibraryName);
    // The result is ignored because on a first run there is no file to remove; a leftover library
    // would spoil the exact lists checked below.
    std::ignore = HNx::RemoveFile(path);
    tour.Check(Assets::CreateVeltrinLibrary(path), L"Created " + path);

    KQxVeltrinAssetPtr material = MakeMaterial(tour);
    std::wstring id;
    // Fills in the id that the renaming and deletion below need. Only the material is added, yet
    // its connected appearance shows up in the rendering collection as well.
    tour.Check(Assets::AddAssetToLibrary(material, path, kMaterial, id, false), L"Added it to the library");
    CheckStyles(tour, KQxStylesManager::c_MaterialCollection, {L"Cast Iron"});
    CheckStyles(tour, KQxStylesManager::c_RenderingCollection, {L"Sand Cast"});

    tour.Check(Assets::RenameAsset(path, id, L"Grey Iron", kMaterial), L"Renamed it");
    // The first id is real and the second is not. Finding "Grey Iron" afterwards shows that the
    // valid half of the request was not carried out either.
    tour.Check(!Assets::DeleteAssets(path, kMaterial, {id, L"Unknown"}), L"A deletion that fails halfway is aborted");
    CheckStyles(tour, KQxStylesManager::c_MaterialCollection, {L"Grey Iron"});
}

void AssetsReopenedTour(Tour& tour)
{
    const std::wstring path = tour.Path(kLibraryName);
    Names ids;
    Names categories;
    tour.Check(Assets::OpenVeltrinLibrary(path) && Assets::GetAssetsOnType(path, kMaterial, ids, categories),
               L"Opened " + path);
    CheckStyles(tour, KQxStylesManager::c_MaterialCollection, {L"Grey Iron"});
    CheckStyles(tour, KQxStylesManager::c_RenderingCollection, {L"Sand Cast"});

    // The ids come from the library itself, since the first tour's id is not kept. Only materials
    // are named here, so the empty appearance list below proves that connected assets go too.
    tour.Check(Assets::DeleteAssets(path, kMaterial, ids), L"Deleted the material, and its aspects with it");
    CheckStyles(tour, KQxStylesManager::c_MaterialCollection, {});
    CheckStyles(tour, KQxStylesManager::c_RenderingCollection, {});
}
