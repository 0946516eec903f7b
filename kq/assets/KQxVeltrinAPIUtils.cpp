/*
 * Answers the host's questions about assets with plain texts, enumerators and flags. Name
 * conversions search two constant tables or a switch; queries on an asset check for null, read its
 * definition or schema, and feed what they find to those same conversions. Heavier work, such as
 * cloning, serialising and comparing, goes to KQxVeltrinUtil, and a null or empty result is turned
 * into false here. Nothing is kept between calls, so they need no particular order.
 */
#include "kq/assets/KQxVeltrinAPIUtils.h"

#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

namespace
{

// One row serves both directions of the conversion between a texture type and the id of its
// schema.
struct TextureType
{
    AssetTextureTypeEnum type;
    std::wstring_view schemaId;
};

// Each type and each id must stay unique, or a value would not survive the trip there and back.
// kNone has no row on purpose of the lookups: it converts to an empty text, and an id without a
// row converts to kNone.
constexpr TextureType kTextureTypes[] = {
    {AssetTextureTypeEnum::kChecker, L"CheckerSchema"}, {AssetTextureTypeEnum::kGradient, L"GradientSchema"},
    {AssetTextureTypeEnum::kTile, L"TileSchema"},       {AssetTextureTypeEnum::kBitmap, L"UnifiedBitmapSchema"},
    {AssetTextureTypeEnum::kMarble, L"MarbleSchema"},   {AssetTextureTypeEnum::kNoise, L"NoiseSchema"},
    {AssetTextureTypeEnum::kSpeckle, L"SpeckleSchema"}, {AssetTextureTypeEnum::kWave, L"WaveSchema"},
    {AssetTextureTypeEnum::kWood, L"WoodSchema"},
};

// The name is what callers pass in, the template id what they get back for it. The two are not
// interchangeable, even though many rows spell them alike.
struct LocalType
{
    AssetLocalTypeEnum type;
    std::wstring_view name;
    std::wstring_view templateId;
};

// Rows where name and template id differ are the ones to watch: "Wood" leads to "Hardwood",
// "Masonry" to "MasonryCMU", "Plastic" to "PlasticVinyl", and "Metallic Paint" loses its space.
constexpr LocalType kLocalTypes[] = {
    {AssetLocalTypeEnum::kGeneric, L"Generic", L"Generic"},
    {AssetLocalTypeEnum::kCeramic, L"Ceramic", L"Ceramic"},
    {AssetLocalTypeEnum::kConcrete, L"Concrete", L"Concrete"},
    {AssetLocalTypeEnum::kGlazing, L"Glazing", L"Glazing"},
    {AssetLocalTypeEnum::kMasonry, L"Masonry", L"MasonryCMU"},
    {AssetLocalTypeEnum::kMetal, L"Metal", L"Metal"},
    {AssetLocalTypeEnum::kMetallicPaint, L"Metallic Paint", L"MetallicPaint"},
    {AssetLocalTypeEnum::kMirror, L"Mirror", L"Mirror"},
    {AssetLocalTypeEnum::kPlastic, L"Plastic", L"PlasticVinyl"},
    {AssetLocalTypeEnum::kSolidGlass, L"Solid Glass", L"SolidGlass"},
    {AssetLocalTypeEnum::kStone, L"Stone", L"Stone"},
    {AssetLocalTypeEnum::kWallPaint, L"Wall Paint", L"WallPaint"},
    {AssetLocalTypeEnum::kWater, L"Water", L"Water"},
    {AssetLocalTypeEnum::kWood, L"Wood", L"Hardwood"},
};

// Takes the row as a pointer so that both lookups of a template id, by name and by type, share one
// answer for a missing row: the empty text.
std::wstring TemplateIdOf(const LocalType* row)
{
    return row ? std::wstring(row->templateId) : std::wstring();
}

/// @return null for an asset that neither is an appearance nor has one.
KQxVeltrinAssetPtr ShownAppearanceOf(const KQxVeltrinAssetPtr& asset)
{
    switch (KQxVeltrinAPIUtils::GetAssetTypeEnum(asset))
    {
    case AssetTypeEnum::kAppearance:
        return asset;
    case AssetTypeEnum::kMaterial:
        // May itself be null for a material without an appearance, so callers have to test the
        // result in any case.
        return AppearanceOf(asset);
    default:
        return nullptr;
    }
}

} // namespace

std::wstring KQxVeltrinAPIUtils::AssetTypeEnumToString(AssetTypeEnum type)
{
    switch (type)
    {
    case AssetTypeEnum::kAppearance:
        return std::wstring(assets::kAppearanceType);
    case AssetTypeEnum::kMaterial:
        return std::wstring(assets::kMaterialType);
    case AssetTypeEnum::kStructural:
        return KQxVeltrinDefs::s_asset_type_structural;
    // Other enumerators have no text, so kOther does not convert back from a name of its own.
    default:
        return {};
    }
}

AssetTypeEnum KQxVeltrinAPIUtils::AssetTypeStringToEnum(const std::wstring& type)
{
    using enum AssetTypeEnum;
    // Compares against AssetTypeEnumToString instead of keeping a second list of texts, so the two
    // directions cannot drift apart. A new type needs a case there and an entry here; with only
    // the case, its text would still come out as kOther.
    for (const AssetTypeEnum known : {kAppearance, kMaterial, kStructural})
    {
        if (type == AssetTypeEnumToString(known))
            return known;
    }
    return kOther;
}

std::wstring KQxVeltrinAPIUtils::AssetTypeStringForTexture()
{
    // Texture is not among the types that AssetTypeEnumToString can spell, hence a getter of its
    // own.
    return std::wstring(assets::kTextureType);
}

std::wstring KQxVeltrinAPIUtils::TextureTypeEnumToString(AssetTextureTypeEnum type)
{
    const TextureType* row = HNx::FindRow(kTextureTypes, type, &TextureType::type);
    return row ? std::wstring(row->schemaId) : std::wstring();
}

AssetTextureTypeEnum KQxVeltrinAPIUtils::TextureTypeStringToEnum(const std::wstring& schemaId)
{
    const TextureType* row = HNx::FindRow(kTextureTypes, schemaId, &TextureType::schemaId);
    return row ? row->type : AssetTextureTypeEnum::kNone;
}

bool KQxVeltrinAPIUtils::GetAssetLocalTypeFromName(const std::wstring& name, AssetLocalTypeEnum& type)
{
    const LocalType* row = HNx::FindRow(kLocalTypes, name, &LocalType::name);
    if (row)
        type = row->type;
    return row != nullptr;
}

std::wstring KQxVeltrinAPIUtils::GetTemplateAppearanceAssetId(const std::wstring& localTypeName)
{
    // For example, "Plastic" finds the kPlastic row and gives "PlasticVinyl".
    return TemplateIdOf(HNx::FindRow(kLocalTypes, localTypeName, &LocalType::name));
}

std::wstring KQxVeltrinAPIUtils::GetTemplateAppearanceAssetId(AssetLocalTypeEnum type)
{
    return TemplateIdOf(HNx::FindRow(kLocalTypes, type, &LocalType::type));
}

std::wstring KQxVeltrinAPIUtils::PropertyNameForPhysicalAspects()
{
    return KQxVeltrinDefs::s_physical_aspects;
}

std::wstring KQxVeltrinAPIUtils::PropertyNameForSharedAsset()
{
    return KQxVeltrinDefs::s_sharedAsset;
}

std::wstring KQxVeltrinAPIUtils::GetAssetTypeString(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetDefinition().GetType();
}

AssetTypeEnum KQxVeltrinAPIUtils::GetAssetTypeEnum(const KQxVeltrinAssetPtr& asset)
{
    // A null asset is not refused here; it is looked up by the empty text that GetAssetTypeString
    // gives for it.
    return AssetTypeStringToEnum(GetAssetTypeString(asset));
}

std::wstring KQxVeltrinAPIUtils::GetAssetIdentifier(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetDefinition().GetId();
}

AssetTextureTypeEnum KQxVeltrinAPIUtils::GetTextureType(const KQxVeltrinAssetPtr& asset)
{
    // Goes by the schema and not by the definition's type, since the schema id is what tells a
    // checker from a marble. An asset whose schema is not in the table gives kNone.
    return asset.IsNull() ? AssetTextureTypeEnum::kNone : TextureTypeStringToEnum(asset->GetSchema().GetId());
}

bool KQxVeltrinAPIUtils::GetAssetLocalName(const KQxVeltrinAssetPtr& asset, std::wstring& name)
{
    return KQxVeltrinUtil::GetPropertyValue(asset, L"localname", name);
}

std::wstring KQxVeltrinAPIUtils::GetAssetInstanceUIName(const KQxVeltrinAssetPtr& asset)
{
    return KQxVeltrinUtil::GetAssetInstanceUIName(asset);
}

bool KQxVeltrinAPIUtils::SetAssetUIName(const KQxVeltrinAssetPtr& asset, const std::wstring& name)
{
    // The null test must come first, as the right side dereferences the pointer.
    return asset.IsNotNull() && asset->SetUIName(name);
}

std::wstring KQxVeltrinAPIUtils::GetAssetInstanceCategory(const KQxVeltrinAssetPtr& asset)
{
    return KQxVeltrinUtil::GetAssetInstanceCategory(asset);
}

bool KQxVeltrinAPIUtils::DeleteAssetInstanceCategories(const KQxVeltrinAssetPtr& asset)
{
    return KQxVeltrinUtil::DeleteAssetCategories(asset.GetTarget());
}

void KQxVeltrinAPIUtils::RegenerateAssetVersionGUID(KQxVeltrinAssetPtr& asset)
{
    // The asset itself changes and the pointer stays the same, so whoever else holds this asset
    // sees the new GUID too.
    if (asset.IsNotNull())
        asset->RenewGuid();
}

bool KQxVeltrinAPIUtils::CloneAssetInstance(const KQxVeltrinAssetPtr& asset, KQxVeltrinAssetPtr& clone)
{
    // The output is overwritten before the outcome is known, so an asset that the caller still
    // needs should not be held by it alone.
    clone = KQxVeltrinUtil::CloneAssetInstance(asset);
    return clone.IsNotNull();
}

bool KQxVeltrinAPIUtils::CreateTexture(AssetTextureTypeEnum type, const std::wstring& bitmapFile,
                                       KQxVeltrinAssetPtr& texture)
{
    // kNone becomes an empty schema id and is passed on, not rejected here, because a bitmap file
    // can still decide what is made.
    texture = KQxVeltrinUtil::CreateTexture(TextureTypeEnumToString(type), bitmapFile);
    return texture.IsNotNull();
}

bool KQxVeltrinAPIUtils::GetMaterialXFromAsset(const KQxVeltrinAssetPtr& asset, std::wstring& document)
{
    const KQxVeltrinAssetPtr appearance = ShownAppearanceOf(asset);
    // Leaving here keeps the caller's document as it was. Past this point it is overwritten, and a
    // serialisation that yields no text shows as an empty document and false.
    if (appearance.IsNull())
        return false;
    UTF8String text;
    KQxVeltrinUtil::SerializeMaterialX(appearance.GetTarget(), text);
    document = HNx::MakeWideString(text);
    return !document.empty();
}

bool KQxVeltrinAPIUtils::ConvertAssetInstanceToBinary(const KQxVeltrinAssetPtr& asset, Bytes& bytes, std::wstring& id)
{
    return KQxVeltrinUtil::ConvertAssetInstanceToBinary(asset, bytes, id);
}

bool KQxVeltrinAPIUtils::ValidateMaterialAsset(KQxVeltrinAssetPtr& material, KQxLocalStylesManager* stylesManager,
                                               bool repair, int32_t* code)
{
    return KQxVeltrinUtil::ValidateMaterialAsset(material, stylesManager, repair, code);
}

bool KQxVeltrinAPIUtils::GetAssetPropDataSets(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second,
                                              IFxStyles* styles, std::shared_ptr<KQxAssetPropDataSet>& firstSet,
                                              std::shared_ptr<KQxAssetPropDataSet>& secondSet, bool replaceAppearance,
                                              bool replaceOthers)
{
    // Without styles there is no manager to pass, so the call ends before either set is touched.
    // Two of the flags are fixed to false; callers choose only the two about replacing.
    return styles && KQxVeltrinUtil::GetAssetPropDataSet(first, second, firstSet, secondSet, styles->GetStylesManager(),
                                                         false, false, replaceAppearance, replaceOthers);
}
