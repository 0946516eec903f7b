#include "platform/assets/AssetDefinition.h"

#include "platform/assets/AssetInstance.h"
#include "platform/util/HNxGUID.h"

#include <algorithm>
#include <utility>

namespace quorvane::platform::assets
{

namespace
{

bool IsSoundProperty(const PropertyDefinition& definition, const StoredProperty& property)
{
    const std::vector<DefinitionPtr>& connected = property.connected;
    if (!connected.empty() && !definition.IsConnectable())
        return false;
    if (connected.size() > 1 && (definition.flags & kMultipleConnections) == 0)
        return false;
    return std::ranges::adjacent_find(connected, std::greater_equal(), &AssetDefinition::GetType) == connected.end() &&
           definition.Accepts(property.value);
}

bool IsSameProperty(const StoredProperty& first, const StoredProperty& second)
{
    const auto isSameAsset = [](const DefinitionPtr& a, const DefinitionPtr& b) { return a->HasSameContent(*b); };
    return first.value == second.value && first.connectionsEnabled == second.connectionsEnabled &&
           std::ranges::equal(first.connected, second.connected, isSameAsset);
}

} // namespace

std::wstring NewGuidText()
{
    return HNxGUID::Random().ToString();
}

void Extent::Include(const Extent& connected)
{
    depth = std::max(depth, connected.depth + 1);
    count += connected.count;
}

DefinitionData DefinitionData::Blank(SchemaPtr schema)
{
    DefinitionData data;
    for (const PropertyDefinition& property : schema->Data().properties)
        data.properties.emplace_back().value = property.DefaultValue();
    data.schema = std::move(schema);
    return data;
}

const StoredProperty* DefinitionData::FindProperty(std::wstring_view name) const
{
    const std::optional<size_t> index = schema->IndexOf(name);
    return index ? &properties[*index] : nullptr;
}

StoredProperty* DefinitionData::FindProperty(std::wstring_view name)
{
    return const_cast<StoredProperty*>(std::as_const(*this).FindProperty(name));
}

DefinitionPtr AssetDefinition::Create(DefinitionData data)
{
    return DefinitionPtr(new AssetDefinition(std::move(data)));
}

AssetDefinition::AssetDefinition(DefinitionData data) : m_data(std::move(data))
{
    for (const StoredProperty& property : m_data.properties)
    {
        for (const DefinitionPtr& connected : property.connected)
            m_extent.Include(connected->m_extent);
    }
}

const std::wstring& AssetDefinition::GetDescription(std::wstring_view locale) const
{
    return m_data.texts.description.Get(locale);
}

std::vector<std::wstring> AssetDefinition::GetCategories(std::wstring_view locale) const
{
    return Localize(m_data.texts.categories, locale);
}

std::wstring AssetDefinition::GetFileReference() const
{
    return TextOrEmpty(m_data.texts.entries, kThumbnailEntry);
}

DefinitionRef AssetDefinition::FindConnectedDefinition(std::wstring_view property, std::wstring_view assetType) const
{
    const StoredProperty* stored = m_data.FindProperty(property);
    if (!stored)
        return nullptr;
    const auto found = std::ranges::find(stored->connected, assetType, &AssetDefinition::GetType);
    return found != stored->connected.end() ? *found : nullptr;
}

InstanceRef AssetDefinition::Instantiate() const
{
    return AssetInstance::Create(shared_from_this());
}

bool AssetDefinition::IsSound() const
{
    return IsWithinLimits() && std::ranges::equal(m_data.schema->Data().properties, m_data.properties, IsSoundProperty);
}

bool AssetDefinition::HasSameContent(const AssetDefinition& other) const
{
    return GetSchema().GetId() == other.GetSchema().GetId() && GetType() == other.GetType() &&
           m_data.texts == other.m_data.texts &&
           std::ranges::equal(m_data.properties, other.m_data.properties, IsSameProperty);
}

} // namespace quorvane::platform::assets
