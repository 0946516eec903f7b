/*
 * Maps each appearance getter and setter to one named property of the style's asset. All of them
 * go through `Read` or `Write`, which share `FindValue` to get from the style to its instance, the
 * property and the typed value. The instance is looked up anew on every call and nothing is cached
 * here, so a style that changes its asset is followed at once. A missing link anywhere on the way
 * ends as false.
 */
#include "platform/graphics/PLxStyleAssetProxy.h"

#include "platform/assets/AssetValues.h"
#include "platform/assets/GenericSchema.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/util/HNxGUID.h"

#include <functional>

namespace
{

// `Item` is the type in which the asset holds the value, which may differ from the one the caller
// uses. Null when the instance, the property or a value of that type is not there.
template <class Item>
assets::IItemValue<Item>* FindValue(const PLxStyleAssetProxy& style, std::wstring_view name)
{
    // Only filled because the call demands it; the lookup does not use it.
    HNxGUID guid;
    IAssetInstance* instance = style.GetStyleAssetInstance(guid);
    assets::IProperty* property = instance ? instance->FindGenericProperty(name) : nullptr;
    return property ? property->GetValue().As<assets::IItemValue<Item>>() : nullptr;
}

template <class Item, class Result, class Convert = std::identity>
bool Read(const PLxStyleAssetProxy& style, std::wstring_view name, Result& result, Convert convert = {})
{
    const auto* value = FindValue<Item>(style, name);
    // Only the first item, index 0, is read, and `Write` sets the same one.
    const std::optional<Item> item = value ? value->Get(0) : std::nullopt;
    // `result` is assigned only here, so a caller can preset a default and ignore a false answer.
    if (item)
        result = static_cast<Result>(convert(*item));
    return item.has_value();
}

template <class Item>
bool Write(const PLxStyleAssetProxy& style, std::wstring_view name, const Item& item)
{
    auto* value = FindValue<Item>(style, name);
    // False also when `Set` refuses the item, not only when there is no value.
    return value && value->Set(0, item);
}

} // namespace

bool PLxStyleAssetProxy::GetTintColor(PLxColor& color) const
{
    return Read<assets::Color>(*this, GenericSchema::kTintColor, color, assets::ToPLxColor);
}

bool PLxStyleAssetProxy::SetTintColor(const PLxColor& color)
{
    // `Item` is deduced from what `ToColor` returns, so the conversion also picks the type of
    // value looked for.
    return Write(*this, GenericSchema::kTintColor, assets::ToColor(color));
}

bool PLxStyleAssetProxy::GetGenericDiffuseColor(PLxColor& color) const
{
    return Read<assets::Color>(*this, GenericSchema::kDiffuseColor, color, assets::ToPLxColor);
}

bool PLxStyleAssetProxy::SetGenericDiffuseColor(const PLxColor& color)
{
    return Write(*this, GenericSchema::kDiffuseColor, assets::ToColor(color));
}

bool PLxStyleAssetProxy::GetGenericDiffuseFade(float& value) const
{
    // Held as a double and narrowed to the caller's float: 0.5 arrives exactly, 0.1 as the nearest
    // float.
    return Read<double>(*this, GenericSchema::kDiffuseFade, value);
}

bool PLxStyleAssetProxy::SetGenericDiffuseFade(float value)
{
    // `<double>` must be spelled out. Deduced from the argument, `Item` would be float and the
    // lookup would ask for a float value.
    return Write<double>(*this, GenericSchema::kDiffuseFade, value);
}

bool PLxStyleAssetProxy::GetGenericGlossiness(float& value) const
{
    return Read<double>(*this, GenericSchema::kGlossiness, value);
}

bool PLxStyleAssetProxy::SetGenericGlossiness(float value)
{
    return Write<double>(*this, GenericSchema::kGlossiness, value);
}

bool PLxStyleAssetProxy::GetGenericIsMetal(bool& value) const
{
    // This one is looked up as a bool, unlike the numbers around it, and passes through the cast
    // unchanged.
    return Read<bool>(*this, GenericSchema::kIsMetal, value);
}

bool PLxStyleAssetProxy::SetGenericIsMetal(bool value)
{
    return Write<bool>(*this, GenericSchema::kIsMetal, value);
}

bool PLxStyleAssetProxy::GetGenericReflectivityAt0Deg(float& value) const
{
    return Read<double>(*this, GenericSchema::kReflectivityAt0Deg, value);
}

bool PLxStyleAssetProxy::SetGenericReflectivityAt0Deg(float value)
{
    return Write<double>(*this, GenericSchema::kReflectivityAt0Deg, value);
}

bool PLxStyleAssetProxy::GetGenericReflectivityAt90Deg(float& value) const
{
    return Read<double>(*this, GenericSchema::kReflectivityAt90Deg, value);
}

bool PLxStyleAssetProxy::SetGenericReflectivityAt90Deg(float value)
{
    return Write<double>(*this, GenericSchema::kReflectivityAt90Deg, value);
}

bool PLxStyleAssetProxy::GetGenericTransparency(float& value) const
{
    return Read<double>(*this, GenericSchema::kTransparency, value);
}

bool PLxStyleAssetProxy::SetGenericTransparency(float value)
{
    return Write<double>(*this, GenericSchema::kTransparency, value);
}

bool PLxStyleAssetProxy::GetGenericTranslucency(float& value) const
{
    return Read<double>(*this, GenericSchema::kTranslucency, value);
}

bool PLxStyleAssetProxy::SetGenericTranslucency(float value)
{
    return Write<double>(*this, GenericSchema::kTranslucency, value);
}

bool PLxStyleAssetProxy::GetGenericRefraction(float& value) const
{
    return Read<double>(*this, GenericSchema::kRefraction, value);
}

bool PLxStyleAssetProxy::SetGenericRefraction(float value)
{
    return Write<double>(*this, GenericSchema::kRefraction, value);
}

bool PLxStyleAssetProxy::GetGenericSelfIllumLuminance(float& value) const
{
    return Read<double>(*this, GenericSchema::kSelfIllumLuminance, value);
}

bool PLxStyleAssetProxy::SetGenericSelfIllumLuminance(float value)
{
    return Write<double>(*this, GenericSchema::kSelfIllumLuminance, value);
}

bool PLxStyleAssetProxy::GetGenericSelfIllumTemp(float& value) const
{
    return Read<double>(*this, GenericSchema::kSelfIllumTemp, value);
}

bool PLxStyleAssetProxy::SetGenericSelfIllumTemp(float value)
{
    // Widening a float to double is exact, so the same number comes back when an unaltered value
    // is read again.
    return Write<double>(*this, GenericSchema::kSelfIllumTemp, value);
}
