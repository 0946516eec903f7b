/*
 * Checks that a material has both a structural and an appearance aspect and, on request, connects
 * defaults for what is missing. Inspect classifies the material once, and that finding decides
 * which Attach function runs. Defaults come from the document's own styles first and from the
 * system libraries after that, so a null styles manager merely skips the first source.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxLocalStylesManager.h"

namespace
{

// This text serves as the name of the document's default styles, as the id of the appearance in
// the system library and as the name of a structural asset built from the schema. A change affects
// all three lookups.
constexpr wchar_t kDefaultName[] = L"Generic";
constexpr wchar_t kDefaultMaterialId[] = L"MaterialMrv_072";
constexpr wchar_t kStructuralSchema[] = L"StructuralCommonSchema";

/// The instance of the document's default style of that kind; null when there is none.
KQxVeltrinAssetPtr DocumentDefault(const KQxLocalStylesManager* stylesManager, const std::string& collectionName)
{
    if (!stylesManager)
        return nullptr;
    const auto* style = dynamic_cast<const FWxVeltrinStyleBase*>(
        stylesManager->GetStylesCollection(collectionName, {})->FindOwnStyle(kDefaultName));
    return style ? style->GetVeltrinAssetInstance(true) : nullptr;
}

/// The first source that exists decides, even when it has no structural asset to give.
KQxVeltrinAssetPtr NewStructuralAsset(const KQxLocalStylesManager* stylesManager)
{
    const std::wstring& structural = KQxVeltrinDefs::s_asset_type_structural;
    const KQxVeltrinAssetPtr documentMaterial = DocumentDefault(stylesManager, KQxStylesManager::c_MaterialCollection);
    // The copy keeps the later changes, such as the shared mark and the new GUID, away from the
    // asset that the document's default material uses.
    if (documentMaterial.IsNotNull())
        return AspectOf(documentMaterial, structural).Clone();

    KQxVeltrinLibManager& libraries = KQxVeltrinLibManager::Get();
    if (KQxVeltrinLib* library = libraries.GetSystemPhysicalLib())
        return AspectOf(library->InstantiateAsset(kDefaultMaterialId), structural);
    // Without a system physical library, a structural asset is built straight from its schema.
    return libraries.InstantiateAsset(kStructuralSchema, L"", kDefaultName);
}

void AttachDefaultAppearance(const KQxLocalStylesManager* stylesManager, const KQxVeltrinAssetPtr& material)
{
    KQxVeltrinAssetPtr appearance = DocumentDefault(stylesManager, KQxStylesManager::c_RenderingCollection);
    if (appearance.IsNull())
    {
        if (KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetSystemAppearanceLib())
            appearance = library->InstantiateAsset(kDefaultName);
    }
    KQxVeltrinUtil::SetConnectedAsset(material, KQxVeltrinDefs::s_physical_aspects, appearance);
}

void AttachDefaultStructuralAsset(const KQxLocalStylesManager* stylesManager, const KQxVeltrinAssetPtr& material)
{
    const KQxVeltrinAssetPtr structural = NewStructuralAsset(stylesManager);
    if (structural.IsNull())
        return;
    // The mark and the new GUID are set before the asset is connected. The material's own GUID is
    // renewed last, once its content has changed.
    KQxVeltrinUtil::SetPropertyValue(structural, KQxVeltrinDefs::s_sharedAsset, 1);
    structural->RenewGuid();
    KQxVeltrinUtil::SetConnectedAsset(material, KQxVeltrinDefs::s_physical_aspects, structural);
    material->RenewGuid();
}

// The absence of the aspects property is reported separately from an existing property with
// nothing connected, because only the latter can take a default.
KQxVeltrinUtil::MaterialCode Inspect(const KQxVeltrinAssetPtr& material)
{
    const assets::IProperty* aspects = FindAssetProperty(material, KQxVeltrinDefs::s_physical_aspects);
    if (!aspects)
        return KQxVeltrinUtil::kNoAspectsProperty;
    const bool hasStructural = aspects->FindConnectedAsset(KQxVeltrinDefs::s_asset_type_structural) != nullptr;
    if (aspects->FindConnectedAsset(KQxVeltrinDefs::s_asset_type_appearance))
        return hasStructural ? KQxVeltrinUtil::kValidMaterial : KQxVeltrinUtil::kNoStructuralAsset;
    return hasStructural ? KQxVeltrinUtil::kNoAppearance : KQxVeltrinUtil::kNeitherAspect;
}

} // namespace

// The code and the result describe the material as it was before any repair. A material without an
// appearance yields kNoAppearance and false even if a default has just been attached; a second
// call shows the new state. A null material returns false and leaves code unwritten.
bool KQxVeltrinUtil::ValidateMaterialAsset(KQxVeltrinAssetPtr& material, KQxLocalStylesManager* stylesManager,
                                           bool repair, int32_t* code)
{
    if (material.IsNull())
        return false;

    const MaterialCode found = Inspect(material);
    // For kNeitherAspect both repairs run, one after the other. For kNoAspectsProperty neither
    // does, as there is no property to connect an asset to.
    if (repair && (found == kNoAppearance || found == kNeitherAspect))
        AttachDefaultAppearance(stylesManager, material);
    if (repair && (found == kNoStructuralAsset || found == kNeitherAspect))
        AttachDefaultStructuralAsset(stylesManager, material);
    if (code)
        *code = found;
    return found == kValidMaterial;
}
