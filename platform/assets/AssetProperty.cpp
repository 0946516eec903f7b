/*
 * Keeps the value and the connections of one property of a live asset. Connect and Disconnect
 * build a complete new list and hand it to SetConnected, which keeps the holders of the connected
 * assets in step with it. Restore and CopyFrom fill the list through Append instead, without the
 * checks that Connect makes.
 */
#include "platform/assets/AssetProperty.h"

#include "platform/assets/AssetInstance.h"
#include "platform/assets/PropertyValue.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

const std::wstring& TypeOf(const AssetInstance* asset)
{
    return asset->GetSchema().GetType();
}

} // namespace

// The owner must already have its schema, since its type is read here.
AssetProperty::AssetProperty(AssetInstance& owner, const PropertyDefinition& definition)
    : m_owner(owner), m_definition(definition), m_value(MakeValue(definition, m_data, TypeOf(&owner) == kTextureType))
{}

AssetProperty::~AssetProperty()
{
    SetConnected({});
}

std::vector<InstanceRef> AssetProperty::GetConnectedAssets() const
{
    std::vector<InstanceRef> assets;
    for (AssetInstance* asset : m_connected)
        assets.emplace_back(asset->Share());
    return assets;
}

InstanceRef AssetProperty::GetConnectedAsset(size_t index) const
{
    return InstanceRef(index < m_connected.size() ? m_connected[index]->Share() : nullptr);
}

InstanceRef AssetProperty::FindConnectedAsset(std::wstring_view assetType) const
{
    // When no type matches, the search ends at the size of the list, an index for which
    // GetConnectedAsset returns null.
    return GetConnectedAsset(std::ranges::find(m_connected, assetType, TypeOf) - m_connected.begin());
}

bool AssetProperty::Connect(IAssetInstance& asset)
{
    AssetInstance& added = AssetInstance::Of(asset);
    // An asset from which the owner can be reached would close a cycle.
    if (m_definition.IsReadOnly() || !m_definition.IsConnectable() || added.Reaches(m_owner))
        return false;

    std::vector<AssetInstance*> connected{&added};
    if ((m_definition.flags & kMultipleConnections) != 0)
    {
        // A property with multiple connections holds one asset per type, so the new asset
        // displaces the one of its own type and leaves the others. Without the flag it displaces
        // whatever was connected.
        std::ranges::remove_copy(m_connected, std::back_inserter(connected), TypeOf(&added), TypeOf);
        std::ranges::sort(connected, {}, TypeOf);
    }

    // The limits also bind the assets above the owner, so the connection is measured in place.
    m_connected.swap(connected);
    const bool fits = m_owner.IsWithinLimitsEverywhere();
    // The trial touches no holders, so the old list goes back before SetConnected makes the change
    // with them.
    m_connected.swap(connected);
    if (fits)
        SetConnected(std::move(connected));
    return fits;
}

bool AssetProperty::Disconnect(std::wstring_view assetType)
{
    std::vector<AssetInstance*> remaining;
    std::ranges::remove_copy(m_connected, std::back_inserter(remaining), assetType, TypeOf);
    // Equal sizes mean that no asset of the type was connected.
    if (m_definition.IsReadOnly() || remaining.size() == m_connected.size())
        return false;
    SetConnected(std::move(remaining));
    return true;
}

void AssetProperty::Restore(const StoredProperty& stored)
{
    m_data = stored.value;
    m_connectionsEnabled = stored.connectionsEnabled;
    for (const DefinitionPtr& definition : stored.connected)
        Append(definition->Instantiate());
}

void AssetProperty::CopyFrom(const AssetProperty& other)
{
    m_data = other.m_data;
    m_connectionsEnabled = other.m_connectionsEnabled;
    for (const AssetInstance* asset : other.m_connected)
        Append(asset->Clone());
}

StoredProperty AssetProperty::Capture() const
{
    StoredProperty stored{m_data, m_connectionsEnabled, {}};
    for (const AssetInstance* asset : m_connected)
        stored.connected.push_back(asset->Capture());
    return stored;
}

void AssetProperty::SetConnected(std::vector<AssetInstance*> connected)
{
    // Holders are added before the old ones are removed, so an asset in both lists is never
    // without one in between. After the swap, the parameter contains the old list.
    for (AssetInstance* asset : connected)
        asset->AddHolder(m_owner);
    m_connected.swap(connected);
    for (AssetInstance* asset : connected)
        asset->RemoveHolder(m_owner);
}

void AssetProperty::Append(const InstanceRef& asset)
{
    m_connected.push_back(&AssetInstance::Of(*asset));
    // The callers pass a temporary reference that ends with their statement, so the holder must be
    // added here.
    m_connected.back()->AddHolder(m_owner);
}

} // namespace quorvane::platform::assets
