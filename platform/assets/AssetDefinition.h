#pragma once

#include "platform/assets/AssetSchema.h"
#include "platform/assets/IAssetDefinition.h"

namespace quorvane::platform::assets
{

class AssetDefinition;
using DefinitionPtr = std::shared_ptr<const AssetDefinition>;

std::wstring NewGuidText();

/// The size of an asset together with all that is connected below it.
struct Extent
{
    void Include(const Extent& connected);
    bool IsWithinLimits() const { return depth <= kMaxConnectionDepth && count <= kMaxConnectedAssets; }

    size_t depth = 1;
    size_t count = 1;
};

struct AssetTexts
{
    LocalizedText name;
    LocalizedText description;
    std::vector<LocalizedText> keywords;
    std::vector<LocalizedText> categories;
    TextMap entries;
    std::wstring thumbnailType;

    bool operator==(const AssetTexts&) const = default;
};

struct StoredProperty
{
    ValueData value;
    bool connectionsEnabled = false;
    /// Ordered by asset type.
    std::vector<DefinitionPtr> connected;
};

struct DefinitionData
{
    /// An asset with the schema's default values, and without an identity.
    static DefinitionData Blank(SchemaPtr schema);

    const StoredProperty* FindProperty(std::wstring_view name) const;
    StoredProperty* FindProperty(std::wstring_view name);

    std::wstring id;
    std::wstring libraryId;
    std::wstring guid;
    bool hidden = false;
    uint32_t revision = 0;
    SchemaPtr schema;
    AssetTexts texts;
    /// One for each property of the schema.
    std::vector<StoredProperty> properties;
};

/// A definition can connect only definitions that existed before it, so there are no cycles among them.
class AssetDefinition final : public IAssetDefinition, public std::enable_shared_from_this<AssetDefinition>
{
public:
    static DefinitionPtr Create(DefinitionData data);

    const std::wstring& GetId() const override { return m_data.id; }
    const std::wstring& GetLibraryId() const override { return m_data.libraryId; }
    const std::wstring& GetGuid() const override { return m_data.guid; }
    const IAssetSchema& GetSchema() const override { return *m_data.schema; }
    const std::wstring& GetType() const override { return m_data.schema->GetType(); }
    const std::wstring& GetUIName(std::wstring_view locale) const override { return m_data.texts.name.Get(locale); }
    const std::wstring& GetDescription(std::wstring_view locale) const override;
    std::vector<std::wstring> GetCategories(std::wstring_view locale) const override;
    std::wstring GetFileReference() const override;
    bool IsHidden() const override { return m_data.hidden; }
    uint32_t GetRevision() const override { return m_data.revision; }
    size_t GetPropertyCount() const override { return m_data.properties.size(); }
    bool HasProperty(std::wstring_view name) const override { return m_data.FindProperty(name) != nullptr; }
    DefinitionRef FindConnectedDefinition(std::wstring_view property, std::wstring_view assetType) const override;
    InstanceRef Instantiate() const override;

    const DefinitionData& Data() const { return m_data; }
    /// Whether values and connections are such as an instance could have been given.
    bool IsSound() const;
    bool IsWithinLimits() const { return m_extent.IsWithinLimits(); }
    /// Ids and GUIDs play no part.
    bool HasSameContent(const AssetDefinition& other) const;

private:
    explicit AssetDefinition(DefinitionData data);

    DefinitionData m_data;
    Extent m_extent;
};

} // namespace quorvane::platform::assets
