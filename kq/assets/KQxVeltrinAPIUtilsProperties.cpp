#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/assets/KQxVeltrinUtil.h"

namespace
{

AssetValueTypeEnum KindOf(assets::PropertyType type)
{
    using enum assets::PropertyType;
    switch (type)
    {
    case kBoolean:
        return AssetValueTypeEnum::kBoolean;
    case kInteger:
        return AssetValueTypeEnum::kInteger;
    case kChoice:
        return AssetValueTypeEnum::kChoice;
    case kScalar:
        return AssetValueTypeEnum::kScalar;
    case kString:
    case kIdentifier:
    case kLongText:
        return AssetValueTypeEnum::kText;
    case kUri:
        return AssetValueTypeEnum::kUri;
    case kColor:
        return AssetValueTypeEnum::kColor;
    case kTexture:
        return AssetValueTypeEnum::kTexture;
    case kReference:
        return AssetValueTypeEnum::kReference;
    default:
        return AssetValueTypeEnum::kOther;
    }
}

bool TestFlags(const KQxVeltrinAssetPtr& asset, const std::wstring& name, uint32_t mask, bool& anySet)
{
    const assets::IProperty* property = FindAssetProperty(asset, name);
    if (property)
        anySet = (property->GetFlags() & mask) != 0;
    return property != nullptr;
}

template <class Item>
bool SetItems(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const std::vector<Item>& values,
              bool firstOnly)
{
    if (values.empty())
        return false;
    return firstOnly ? KQxVeltrinUtil::SetPropertyValue(asset, name, values.front())
                     : KQxVeltrinUtil::SetPropertyValues(asset, name, values);
}

} // namespace

bool KQxVeltrinAPIUtils::GetAllProperties(const KQxVeltrinAssetPtr& asset, std::vector<std::wstring>& names,
                                          std::vector<AssetValueTypeEnum>& kinds)
{
    if (asset.IsNull())
        return false;
    names.clear();
    kinds.clear();
    for (const assets::IProperty* property : asset->GetProperties())
    {
        names.push_back(property->GetName());
        kinds.push_back(KindOf(property->GetType()));
    }
    return true;
}

bool KQxVeltrinAPIUtils::IsPropertyAllowMultipleValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                                       bool& allows)
{
    return TestFlags(asset, name, assets::kArrayProperty | assets::kMultipleConnections, allows);
}

bool KQxVeltrinAPIUtils::IsPropertyReadonly(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& readOnly)
{
    return TestFlags(asset, name, assets::kReadOnlyProperty, readOnly);
}

bool KQxVeltrinAPIUtils::GetPropertyUILabel(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                            std::wstring& label)
{
    return KQxVeltrinUtil::GetPropertyUILable(asset, name, label);
}

bool KQxVeltrinAPIUtils::GetUnits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& unitsName)
{
    return KQxVeltrinUtil::GetPropertyUnits(asset, name, unitsName);
}

bool KQxVeltrinAPIUtils::GetChoices(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                    std::vector<std::wstring>& ids, std::vector<std::wstring>& labels,
                                    std::vector<int32_t>& values)
{
    return KQxVeltrinUtil::GetPropertyChoices(asset, name, ids, labels, values);
}

bool KQxVeltrinAPIUtils::GetHasLimitFlag(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLimits)
{
    return KQxVeltrinUtil::GetPropertyHasLimitFlag(asset, name, hasLimits);
}

bool KQxVeltrinAPIUtils::GetLimits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLower,
                                   bool& lowerInclusive, double& lower, bool& hasUpper, bool& upperInclusive,
                                   double& upper)
{
    bool isPercentage = false;
    return KQxVeltrinUtil::GetPropertyLimits(asset, name, hasLower, lowerInclusive, lower, hasUpper, upperInclusive,
                                             upper, isPercentage, false);
}

bool KQxVeltrinAPIUtils::GetIsPercentageFlag(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                             bool& isPercentage)
{
    bool unusedFlag = false;
    double unusedBound = 0.0;
    return KQxVeltrinUtil::GetPropertyLimits(asset, name, unusedFlag, unusedFlag, unusedBound, unusedFlag, unusedFlag,
                                             unusedBound, isPercentage, true);
}

bool KQxVeltrinAPIUtils::GetBooleanValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& value)
{
    return KQxVeltrinUtil::GetPropertyValue(asset, name, value);
}

bool KQxVeltrinAPIUtils::SetBooleanValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool value)
{
    return KQxVeltrinUtil::SetPropertyValue(asset, name, value);
}

bool KQxVeltrinAPIUtils::GetIntegerValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                         std::vector<int32_t>& values)
{
    return KQxVeltrinUtil::GetPropertyValues(asset, name, values);
}

bool KQxVeltrinAPIUtils::GetFloatValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       std::vector<double>& values)
{
    return KQxVeltrinUtil::GetPropertyValues(asset, name, values);
}

bool KQxVeltrinAPIUtils::GetStringValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                        std::vector<std::wstring>& values)
{
    return KQxVeltrinUtil::GetPropertyValues(asset, name, values);
}

bool KQxVeltrinAPIUtils::GetColorValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       std::vector<PLxColor>& values)
{
    return KQxVeltrinUtil::GetPropertyValues(asset, name, values);
}

bool KQxVeltrinAPIUtils::SetIntegerValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                         const std::vector<int32_t>& values, bool firstOnly)
{
    return SetItems(asset, name, values, firstOnly);
}

bool KQxVeltrinAPIUtils::SetFloatValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       const std::vector<double>& values, bool firstOnly)
{
    return SetItems(asset, name, values, firstOnly);
}

bool KQxVeltrinAPIUtils::SetStringValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                        const std::vector<std::wstring>& values, bool firstOnly)
{
    return SetItems(asset, name, values, firstOnly);
}

bool KQxVeltrinAPIUtils::SetColorValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       const std::vector<PLxColor>& values, bool firstOnly)
{
    return SetItems(asset, name, values, firstOnly);
}

bool KQxVeltrinAPIUtils::GetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                           const std::wstring& assetType, KQxVeltrinAssetPtr& connected)
{
    if (assetType.empty())
        return KQxVeltrinUtil::GetConnectedAsset(asset, name, connected);
    connected = KQxVeltrinUtil::GetConnectedAsset(asset, name, assetType);
    return connected.IsNotNull();
}

bool KQxVeltrinAPIUtils::GetReferenceValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                           std::vector<KQxVeltrinAssetPtr>& connected)
{
    connected = KQxVeltrinUtil::GetConnectedAssets(asset, name);
    return !connected.empty();
}

bool KQxVeltrinAPIUtils::SetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                           const KQxVeltrinAssetPtr& connected)
{
    return KQxVeltrinUtil::SetConnectedAsset(asset, name, connected);
}

bool KQxVeltrinAPIUtils::SetReferenceValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                           const KQxVeltrinAssetPtr& connected)
{
    return SetConnectedAsset(asset, name, connected);
}

bool KQxVeltrinAPIUtils::RemoveConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                              const std::wstring& assetType)
{
    return KQxVeltrinUtil::RemoveConnectedAsset(asset, name, assetType);
}
