#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/util/Numbers.h"

#include <unordered_set>

namespace
{

const assets::IProperty* FindEnabledProperty(const KQxVeltrinAssetPtr& asset, const std::wstring& name)
{
    const assets::IProperty* property = FindAssetProperty(asset, name);
    return property && property->AreConnectionsEnabled() ? property : nullptr;
}

bool IsKestraOrTilingSchema(const IAssetSchema& schema)
{
    return schema.GetId() == L"TilingPatternSchema" || schema.GetId() == L"TilingAppearanceSchema" ||
           schema.GetParentId() == L"KestraCommonSchema";
}

std::wstring Numbered(const std::wstring& base, uint64_t number)
{
    return base + L'(' + std::to_wstring(number) + L')';
}

/// The number that the digits at the start of the text give; 0 when there are none.
uint32_t LeadingNumber(std::wstring_view text)
{
    return HNx::ScanUInt32(text.substr(0, text.find_first_not_of(L"0123456789"))).value;
}

} // namespace

KQxVeltrinAssetPtr KQxVeltrinUtil::GetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                                     const std::wstring& assetType)
{
    const assets::IProperty* found = FindEnabledProperty(asset, property);
    return found ? found->FindConnectedAsset(assetType) : nullptr;
}

bool KQxVeltrinUtil::GetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                       KQxVeltrinAssetPtr& connected)
{
    const assets::IProperty* found = FindAssetProperty(asset, property);
    if (!found)
        return false;
    connected = found->GetConnectedAsset(0);
    return connected.IsNotNull();
}

std::vector<KQxVeltrinAssetPtr> KQxVeltrinUtil::GetConnectedAssets(const KQxVeltrinAssetPtr& asset,
                                                                   const std::wstring& property)
{
    std::vector<KQxVeltrinAssetPtr> handles;
    if (const assets::IProperty* found = FindEnabledProperty(asset, property))
    {
        for (assets::InstanceRef& connected : found->GetConnectedAssets())
            handles.emplace_back(std::move(connected));
    }
    return handles;
}

bool KQxVeltrinUtil::SetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                       const KQxVeltrinAssetPtr& connected)
{
    assets::IProperty* found = FindAssetProperty(asset, property);
    if (!found || connected.IsNull() || !found->Connect(*connected))
        return false;
    found->SetConnectionsEnabled(true);
    return true;
}

bool KQxVeltrinUtil::RemoveConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                          const std::wstring& assetType)
{
    assets::IProperty* found = FindAssetProperty(asset, property);
    if (!found || !found->Disconnect(assetType))
        return false;
    if (found->GetConnectedAssetCount() == 0)
        found->SetConnectionsEnabled(false);
    return true;
}

bool KQxVeltrinUtil::IsKestraOrTilingAsset(const IAssetDefinition* definition)
{
    if (!definition)
        return false;
    if (!definition->HasProperty(assets::kAspectsProperty))
        return IsKestraOrTilingSchema(definition->GetSchema());
    const auto appearance = definition->FindConnectedDefinition(assets::kAspectsProperty, assets::kAppearanceType);
    return appearance && IsKestraOrTilingSchema(appearance->GetSchema());
}

KQxVeltrinAssetPtr KQxVeltrinUtil::CloneAssetInstance(const KQxVeltrinAssetPtr& asset)
{
    return asset.Clone();
}

bool KQxVeltrinUtil::IsGlobalAssetInstance(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNotNull() &&
           IsGlobalAssetInstance(GetAssetInstanceId(asset), GetAssetInstanceLibId(asset), GetAssetInstanceGUID(asset));
}

bool KQxVeltrinUtil::IsGlobalAssetInstance(const std::wstring& assetId, const std::wstring& libraryId,
                                           const HNxGUID& guid)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(libraryId);
    return library && library->IsGlobalAsset(assetId, guid);
}

bool KQxVeltrinUtil::CloneGlobalAssetInstance(const KQxVeltrinAssetPtr& asset, KQxVeltrinAssetPtr& clone)
{
    if (!IsGlobalAssetInstance(asset))
        return false;
    clone = asset.Clone();
    clone->RenewGuid();
    return true;
}

KQxVeltrinAssetPtr KQxVeltrinUtil::RenameAssetInstance(const KQxVeltrinAssetPtr& asset, const std::wstring& name)
{
    KQxVeltrinAssetPtr renamed = asset;
    CloneGlobalAssetInstance(asset, renamed);
    if (renamed.IsNotNull())
        renamed->SetUIName(name);
    return renamed;
}

bool KQxVeltrinUtil::ReGenerateInstanceName(std::wstring& name, const std::vector<std::wstring>& takenNames)
{
    const std::unordered_set<std::wstring> taken(takenNames.begin(), takenNames.end());
    if (name.empty() || !taken.contains(name))
        return false;
    name = Numbered(name, 1);
    if (!taken.contains(name))
        return true;

    const size_t open = name.find(L'(');
    uint64_t number = LeadingNumber(std::wstring_view(name).substr(open + 1));
    if (open == 0 || name.find(L')') != name.size() - 1 || number == 0)
        return false;
    const std::wstring base = name.substr(0, open);
    do
        name = Numbered(base, ++number);
    while (taken.contains(name));
    return true;
}

bool KQxVeltrinUtil::CompareVeltrinAssets(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second)
{
    return first.IsNotNull() && second.IsNotNull() && first->Equals(*second);
}

KQxVeltrinAssetPtr KQxVeltrinUtil::GetGenericInstance(const KQxVeltrinAssetPtr& asset)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(GetAssetInstanceLibId(asset));
    return library ? library->GetGenericInstance(asset) : nullptr;
}
