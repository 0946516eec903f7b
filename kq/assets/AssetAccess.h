#pragma once

#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/AssetValues.h"
#include "platform/assets/IAssetInstance.h"

/// The file of a bitmap texture.
inline constexpr wchar_t kBitmapProperty[] = L"unifiedbitmap_Bitmap";

/// A material's appearance or structural asset; null when it has none of that type in use.
inline KQxVeltrinAssetPtr AspectOf(const KQxVeltrinAssetPtr& material, const std::wstring& assetType)
{
    return KQxVeltrinUtil::GetConnectedAsset(material, KQxVeltrinDefs::s_physical_aspects, assetType);
}

inline KQxVeltrinAssetPtr AppearanceOf(const KQxVeltrinAssetPtr& material)
{
    return AspectOf(material, KQxVeltrinDefs::s_asset_type_appearance);
}

/// @return null for a null asset too.
inline assets::IProperty* FindAssetProperty(const KQxVeltrinAssetPtr& asset, std::wstring_view name)
{
    return asset.IsNull() ? nullptr : asset->FindProperty(name);
}

/// @return null when there is no such property, or its value is of another kind.
template <class Kind>
Kind* FindAssetValue(const KQxVeltrinAssetPtr& asset, std::wstring_view name)
{
    assets::IProperty* property = FindAssetProperty(asset, name);
    return property ? property->GetValue().As<Kind>() : nullptr;
}
