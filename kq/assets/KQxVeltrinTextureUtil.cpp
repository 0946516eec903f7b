#include "kq/assets/KQxVeltrinTextureUtil.h"

#include "kq/assets/AssetAccess.h"
#include "platform/util/Lookup.h"

namespace
{

using Type = TextureTransformPropertyType;

struct Setting
{
    Type type;
    /// In the order in which they are tried; the rest are empty.
    std::wstring_view names[12];
};

constexpr Setting kSettings[] = {
    {Type::kScaleX,
     {L"unifiedbitmap_RealWorldScaleX", L"checker_RealWorldScaleX", L"gradient_RealWorldScaleX",
      L"tile_RealWorldScaleX"}},
    {Type::kScaleY,
     {L"unifiedbitmap_RealWorldScaleY", L"checker_RealWorldScaleY", L"gradient_RealWorldScaleY",
      L"tile_RealWorldScaleY"}},
    {Type::kOffsetX,
     {L"unifiedbitmap_RealWorldOffsetX", L"checker_RealWorldOffsetX", L"gradient_RealWorldOffsetX",
      L"tile_RealWorldOffsetX"}},
    {Type::kOffsetY,
     {L"unifiedbitmap_RealWorldOffsetY", L"checker_RealWorldOffsetY", L"gradient_RealWorldOffsetY",
      L"tile_RealWorldOffsetY"}},
    {Type::kRotation, {L"unifiedbitmap_WAngle", L"checker_WAngle", L"gradient_WAngle", L"tile_WAngle"}},
    {Type::kRepeatU, {L"unifiedbitmap_URepeat", L"checker_RepeatX", L"gradient_RepeatX", L"tile_RepeatX"}},
    {Type::kRepeatV, {L"unifiedbitmap_VRepeat", L"checker_RepeatY", L"gradient_RepeatY", L"tile_RepeatY"}},
    {Type::kSolidOffsetX,
     {L"marble_RealWorldOffsetX", L"noise_RealWorldOffsetX", L"speckle_RealWorldOffsetX", L"wave_RealWorldOffsetX",
      L"wood_RealWorldOffsetX"}},
    {Type::kSolidOffsetY,
     {L"marble_RealWorldOffsetY", L"noise_RealWorldOffsetY", L"speckle_RealWorldOffsetY", L"wave_RealWorldOffsetY",
      L"wood_RealWorldOffsetY"}},
    {Type::kSolidOffsetZ,
     {L"marble_RealWorldOffsetZ", L"noise_RealWorldOffsetZ", L"speckle_RealWorldOffsetZ", L"wave_RealWorldOffsetZ",
      L"wood_RealWorldOffsetZ"}},
    {Type::kSolidAngle, {L"marble_Angle", L"noise_Angle", L"speckle_Angle", L"wave_Angle", L"wood_Angle"}},
    {Type::kLinkTransforms,
     {L"unifiedbitmap_LinkTextureTransforms", L"checker_LinkTextureTransforms", L"gradient_LinkTextureTransforms",
      L"tile_LinkTextureTransforms", L"marble_LinkTextureTransforms", L"noise_LinkTextureTransforms",
      L"speckle_LinkTextureTransforms", L"wave_LinkTextureTransforms", L"wood_LinkTextureTransforms"}},
    {Type::kColorByObject,
     {L"ceramic_color_by_object", L"concrete_color_by_object", L"color_by_object", L"glazing_color_by_object",
      L"masonrycmu_color_by_object", L"metal_color_by_object", L"metallicpaint_base_color_by_object",
      L"mirror_color_by_object", L"plasticvinyl_color_by_object", L"solidglass_color_by_object",
      L"wallpaint_color_by_object", L"water_color_by_object"}},
    {Type::kMainColor,
     {L"ceramic_color", L"concrete_color", L"generic_diffuse", L"glazing_transmittance_map", L"masonrycmu_color",
      L"metal_color", L"metallicpaint_base_color", L"mirror_tintcolor", L"plasticvinyl_color",
      L"solidglass_transmittance_custom_color", L"wallpaint_color", L"water_tint_color"}},
    {Type::kScaleLock, {L"unifiedbitmap_ScaleLock", L"checker_ScaleLock", L"gradient_ScaleLock", L"tile_ScaleLock"}},
    {Type::kOffsetLock,
     {L"unifiedbitmap_OffsetLock", L"checker_OffsetLock", L"gradient_OffsetLock", L"tile_OffsetLock"}},
};

assets::IProperty* FindTextureTransformProperty(Type type, IAssetInstance* asset)
{
    const Setting* setting = HNx::FindRow(kSettings, type, &Setting::type);
    if (!asset || !setting)
        return nullptr;
    for (const std::wstring_view name : setting->names)
    {
        if (assets::IProperty* property = name.empty() ? nullptr : asset->FindProperty(name))
            return property;
    }
    return nullptr;
}

template <class Item>
assets::IItemValue<Item>* FindValue(Type type, IAssetInstance* asset)
{
    assets::IProperty* property = FindTextureTransformProperty(type, asset);
    return property ? property->GetValue().As<assets::IItemValue<Item>>() : nullptr;
}

template <class Item>
void Read(Type type, IAssetInstance* asset, Item& item)
{
    if (const auto* value = FindValue<Item>(type, asset))
        item = value->Get(0).value_or(item);
}

template <class Item>
void Write(Type type, IAssetInstance* asset, Item item)
{
    if (auto* value = FindValue<Item>(type, asset))
        value->Set(0, item);
}

assets::InstanceRef FindMainTextureWith(Type type, IAssetInstance* appearance)
{
    if (const assets::IProperty* mainColor = FindTextureTransformProperty(Type::kMainColor, appearance))
    {
        for (assets::InstanceRef& texture : mainColor->GetConnectedAssets())
        {
            if (FindTextureTransformProperty(type, texture.get()))
                return std::move(texture);
        }
    }
    return nullptr;
}

template <class Item>
void SetTransformPropertyForAllTexturesRecursive(Type type, IAssetInstance* asset, Item item)
{
    if (!asset || type == Type::kLinkTransforms)
        return;
    for (const assets::IProperty* property : asset->GetProperties())
    {
        for (const assets::InstanceRef& connected : property->GetConnectedAssets())
        {
            Write(type, connected.get(), item);
            SetTransformPropertyForAllTexturesRecursive(type, connected.get(), item);
        }
    }
}

} // namespace

bool KQxVeltrinTextureUtil::HasProperty(Type type, const KQxVeltrinAssetPtr& asset)
{
    return FindTextureTransformProperty(type, asset.GetTarget()) != nullptr;
}

void KQxVeltrinTextureUtil::GetProperty(Type type, const KQxVeltrinAssetPtr& asset, double& value)
{
    Read(type, asset.GetTarget(), value);
}

void KQxVeltrinTextureUtil::GetProperty(Type type, const KQxVeltrinAssetPtr& asset, bool& value)
{
    Read(type, asset.GetTarget(), value);
}

void KQxVeltrinTextureUtil::SetProperty(Type type, const KQxVeltrinAssetPtr& asset, int32_t value)
{
    Write(type, asset.GetTarget(), value);
}

void KQxVeltrinTextureUtil::SetProperty(Type type, const KQxVeltrinAssetPtr& asset, double value)
{
    Write(type, asset.GetTarget(), value);
}

void KQxVeltrinTextureUtil::SetProperty(Type type, const KQxVeltrinAssetPtr& asset, bool value)
{
    Write(type, asset.GetTarget(), value);
}

void KQxVeltrinTextureUtil::GetTextureProperty(Type type, const KQxVeltrinAssetPtr& asset, double& value)
{
    Read(type, FindMainTextureWith(type, asset.GetTarget()).get(), value);
}

void KQxVeltrinTextureUtil::GetTextureProperty(Type type, const KQxVeltrinAssetPtr& asset, bool& value)
{
    Read(type, FindMainTextureWith(type, asset.GetTarget()).get(), value);
}

void KQxVeltrinTextureUtil::SetPropertyForAllTextures(Type type, const KQxVeltrinAssetPtr& asset, double value)
{
    SetTransformPropertyForAllTexturesRecursive(type, asset.GetTarget(), value);
}

void KQxVeltrinTextureUtil::SetPropertyForAllTextures(Type type, const KQxVeltrinAssetPtr& asset, bool value)
{
    SetTransformPropertyForAllTexturesRecursive(type, asset.GetTarget(), value);
}

bool KQxVeltrinTextureUtil::UsesTexture(const KQxVeltrinAssetPtr& asset)
{
    if (asset.IsNull())
        return false;
    for (const assets::IProperty* property : asset->GetProperties())
    {
        for (const assets::InstanceRef& connected : property->GetConnectedAssets())
        {
            if (connected->FindProperty(kBitmapProperty))
                return true;
        }
    }
    return false;
}
