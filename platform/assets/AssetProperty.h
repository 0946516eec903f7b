/*
 * Joins a property definition, which is shared and constant, with the state that one asset has for
 * it: the value data, the connections and whether these are enabled. Descriptive getters answer
 * from the definition, and the value object is made once and lives as long as the property.
 */
#pragma once

#include "platform/assets/AssetDefinition.h"

namespace quorvane::platform::assets
{

class AssetInstance;

/// A property of a live asset.
class AssetProperty final : public IProperty
{
public:
    AssetProperty(AssetInstance& owner, const PropertyDefinition& definition);
    // A copy would list connected assets without having its owner added as a holder. CopyFrom
    // clones them instead.
    AssetProperty(const AssetProperty&) = delete;
    AssetProperty& operator=(const AssetProperty&) = delete;
    ~AssetProperty();

    const std::wstring& GetName() const override { return m_definition.name; }
    const std::wstring& GetLabel(std::wstring_view locale) const override { return m_definition.label.Get(locale); }
    PropertyType GetType() const override { return m_definition.type; }
    uint32_t GetFlags() const override { return m_definition.flags; }
    const IValue& GetValue() const override { return *m_value; }
    IValue& GetValue() override { return *m_value; }
    bool AreConnectionsEnabled() const override { return m_connectionsEnabled; }
    void SetConnectionsEnabled(bool enabled) override { m_connectionsEnabled = enabled; }
    std::vector<InstanceRef> GetConnectedAssets() const override;
    size_t GetConnectedAssetCount() const override { return m_connected.size(); }
    InstanceRef GetConnectedAsset(size_t index) const override;
    InstanceRef FindConnectedAsset(std::wstring_view assetType) const override;
    bool Connect(IAssetInstance& asset) override;
    bool Disconnect(std::wstring_view assetType) override;

    /// These fill a new property; the connected assets are instantiated or cloned.
    void Restore(const StoredProperty& stored);
    void CopyFrom(const AssetProperty& other);

    StoredProperty Capture() const;
    // Lends plain pointers without taking references, unlike GetConnectedAssets. Connect and
    // Disconnect replace the list, so do not call them while iterating over it.
    const std::vector<AssetInstance*>& Connected() const { return m_connected; }

private:
    void SetConnected(std::vector<AssetInstance*> connected);
    void Append(const InstanceRef& asset);

    AssetInstance& m_owner;
    // Not owned; it must outlive the property.
    const PropertyDefinition& m_definition;
    // Must stay declared before m_value, because the constructor passes it to MakeValue and
    // members are initialised in the order of declaration.
    ValueData m_data;
    std::unique_ptr<IValue> m_value;
    bool m_connectionsEnabled = false;
    /// Ordered by asset type. Each has the owner as a holder.
    std::vector<AssetInstance*> m_connected;
};

} // namespace quorvane::platform::assets
