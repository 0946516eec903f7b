#include "platform/graphics/PLxStyleAssetProxy.h"

#include "platform/assets/AssetValues.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/util/HNxGUID.h"

#include <functional>

namespace
{
constexpr std::wstring_view kTintColor = L"common_Tint_color";
constexpr std::wstring_view kDiffuseColor = L"generic_diffuse";
constexpr std::wstring_view kDiffuseFade = L"generic_diffuse_image_fade";
constexpr std::wstring_view kGlossiness = L"generic_glossiness";
constexpr std::wstring_view kIsMetal = L"generic_is_metal";
constexpr std::wstring_view kReflectivityAt0Deg = L"generic_reflectivity_at_0deg";
constexpr std::wstring_view kReflectivityAt90Deg = L"generic_reflectivity_at_90deg";
constexpr std::wstring_view kTransparency = L"generic_transparency";
constexpr std::wstring_view kTranslucency = L"generic_refraction_translucency_weight";
constexpr std::wstring_view kRefraction = L"generic_refraction_index";
constexpr std::wstring_view kSelfIllumLuminance = L"generic_self_illum_luminance";
constexpr std::wstring_view kSelfIllumTemp = L"generic_self_illum_color_temperature";

template <class Item>
assets::IItemValue<Item>* FindValue(const PLxStyleAssetProxy& style, std::wstring_view name)
{
    HNxGUID guid;
    IAssetInstance* instance = style.GetStyleAssetInstance(guid);
    assets::IProperty* property = instance ? instance->FindGenericProperty(name) : nullptr;
    return property ? property->GetValue().As<assets::IItemValue<Item>>() : nullptr;
}

template <class Item, class Result, class Convert = std::identity>
bool Read(const PLxStyleAssetProxy& style, std::wstring_view name, Result& result, Convert convert = {})
{
    const auto* value = FindValue<Item>(style, name);
    const std::optional<Item> item = value ? value->Get(0) : std::nullopt;
    if (item)
        result = static_cast<Result>(convert(*item));
    return item.has_value();
}

template <class Item>
bool Write(const PLxStyleAssetProxy& style, std::wstring_view name, const Item& item)
{
    auto* value = FindValue<Item>(style, name);
    return value && value->Set(0, item);
}
} // namespace

bool PLxStyleAssetProxy::GetTintColor(PLxColor& color) const
{
    return Read<assets::Color>(*this, kTintColor, color, assets::ToPLxColor);
}

bool PLxStyleAssetProxy::SetTintColor(const PLxColor& color)
{
    return Write(*this, kTintColor, assets::ToColor(color));
}

bool PLxStyleAssetProxy::GetGenericDiffuseColor(PLxColor& color) const
{
    return Read<assets::Color>(*this, kDiffuseColor, color, assets::ToPLxColor);
}

bool PLxStyleAssetProxy::SetGenericDiffuseColor(const PLxColor& color)
{
    return Write(*this, kDiffuseColor, assets::ToColor(color));
}

bool PLxStyleAssetProxy::GetGenericDiffuseFade(float& value) const
{
    return Read<double>(*this, kDiffuseFade, value);
}

bool PLxStyleAssetProxy::SetGenericDiffuseFade(float value)
{
    return Write<double>(*this, kDiffuseFade, value);
}

bool PLxStyleAssetProxy::GetGenericGlossiness(float& value) const
{
    return Read<double>(*this, kGlossiness, value);
}

bool PLxStyleAssetProxy::SetGenericGlossiness(float value)
{
    return Write<double>(*this, kGlossiness, value);
}

bool PLxStyleAssetProxy::GetGenericIsMetal(bool& value) const
{
    return Read<bool>(*this, kIsMetal, value);
}

bool PLxStyleAssetProxy::SetGenericIsMetal(bool value)
{
    return Write<bool>(*this, kIsMetal, value);
}

bool PLxStyleAssetProxy::GetGenericReflectivityAt0Deg(float& value) const
{
    return Read<double>(*this, kReflectivityAt0Deg, value);
}

bool PLxStyleAssetProxy::SetGenericReflectivityAt0Deg(float value)
{
    return Write<double>(*this, kReflectivityAt0Deg, value);
}

bool PLxStyleAssetProxy::GetGenericReflectivityAt90Deg(float& value) const
{
    return Read<double>(*this, kReflectivityAt90Deg, value);
}

bool PLxStyleAssetProxy::SetGenericReflectivityAt90Deg(float value)
{
    return Write<double>(*this, kReflectivityAt90Deg, value);
}

bool PLxStyleAssetProxy::GetGenericTransparency(float& value) const
{
    return Read<double>(*this, kTransparency, value);
}

bool PLxStyleAssetProxy::SetGenericTransparency(float value)
{
    return Write<double>(*this, kTransparency, value);
}

bool PLxStyleAssetProxy::GetGenericTranslucency(float& value) const
{
    return Read<double>(*this, kTranslucency, value);
}

bool PLxStyleAssetProxy::SetGenericTranslucency(float value)
{
    return Write<double>(*this, kTranslucency, value);
}

bool PLxStyleAssetProxy::GetGenericRefraction(float& value) const
{
    return Read<double>(*this, kRefraction, value);
}

bool PLxStyleAssetProxy::SetGenericRefraction(float value)
{
    return Write<double>(*this, kRefraction, value);
}

bool PLxStyleAssetProxy::GetGenericSelfIllumLuminance(float& value) const
{
    return Read<double>(*this, kSelfIllumLuminance, value);
}

bool PLxStyleAssetProxy::SetGenericSelfIllumLuminance(float value)
{
    return Write<double>(*this, kSelfIllumLuminance, value);
}

bool PLxStyleAssetProxy::GetGenericSelfIllumTemp(float& value) const
{
    return Read<double>(*this, kSelfIllumTemp, value);
}

bool PLxStyleAssetProxy::SetGenericSelfIllumTemp(float value)
{
    return Write<double>(*this, kSelfIllumTemp, value);
}
