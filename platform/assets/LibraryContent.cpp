#include "platform/assets/LibraryContent.h"

#include "platform/assets/AssetArchive.h"

#include <algorithm>
#include <ranges>

namespace quorvane::platform::assets
{
namespace
{
std::wstring_view WithoutPrefix(std::wstring_view id)
{
    return id.substr(id.find(L':') + 1);
}

template <class Data>
auto AspectsOf(Data& asset)
{
    auto* property = asset.FindProperty(kAspectsProperty);
    using Aspects = decltype(std::span(property->connected));
    return property ? Aspects(property->connected) : Aspects();
}

auto IsNamed(const SharedName& name)
{
    return [&name](const DefinitionPtr& definition) {
        return definition->GetUIName(name.locale) == name.name &&
               definition->GetSchema().GetLabel(name.locale) == name.schemaLabel;
    };
}

template <class Definitions, class Predicate>
DefinitionPtr FindFirst(const Definitions& byId, Predicate predicate)
{
    const auto definitions = std::views::values(byId);
    const auto found = std::ranges::find_if(definitions, predicate);
    return found != definitions.end() ? *found : nullptr;
}
} // namespace

std::optional<LibraryContent> LibraryContent::Decode(ByteView bytes)
{
    std::optional<AssetArchive> archive = AssetArchive::Decode(bytes, AssetArchive::Kind::kLibrary);
    if (!archive || archive->id.empty())
        return std::nullopt;
    if (!std::ranges::all_of(archive->assets, [](const auto& entry) { return entry.first == entry.second->GetId(); }))
        return std::nullopt;

    LibraryContent content(std::move(archive->id));
    content.m_definitions = std::move(archive->assets);
    for (const auto& [id, definition] : content.m_definitions)
        content.IndexByKey(id);
    return content;
}

Bytes LibraryContent::Encode() const
{
    return AssetArchive{m_id, m_definitions, {}}.Encode(AssetArchive::Kind::kLibrary);
}

std::vector<DefinitionPtr> LibraryContent::GetDefinitions() const
{
    const auto definitions = std::views::values(m_definitions);
    return {definitions.begin(), definitions.end()};
}

DefinitionPtr LibraryContent::FindById(std::wstring_view id) const
{
    if (const auto found = m_definitions.find(id); found != m_definitions.end())
        return found->second;
    const auto prefixed = m_prefixedIds.lower_bound({std::wstring(id), {}});
    return prefixed != m_prefixedIds.end() && prefixed->first == id ? m_definitions.at(prefixed->second) : nullptr;
}

DefinitionPtr LibraryContent::FindShared(const SharedName& name) const
{
    return FindFirst(m_definitions, IsNamed(name));
}

DefinitionPtr LibraryContent::FindMaterial(std::wstring_view name, std::wstring_view locale) const
{
    return FindFirst(m_definitions, [&](const DefinitionPtr& asset) {
        return asset->GetType() == kMaterialType && asset->GetUIName(locale) == name;
    });
}

std::vector<DefinitionPtr> LibraryContent::FindReferrers(const SharedName& name) const
{
    std::vector<DefinitionPtr> referrers;
    for (const auto& [id, definition] : m_definitions)
        if (std::ranges::any_of(AspectsOf(definition->Data()), IsNamed(name)))
            referrers.push_back(definition);
    return referrers;
}

bool LibraryContent::IsWithinLimits() const
{
    return std::ranges::all_of(std::views::values(m_definitions), &AssetDefinition::IsWithinLimits);
}

DefinitionPtr LibraryContent::Put(DefinitionData asset)
{
    IndexByKey(asset.id);
    DefinitionPtr& slot = m_definitions[asset.id];
    const DefinitionPtr previous = slot;
    asset.libraryId = m_id;
    asset.revision = previous ? previous->GetRevision() + 1 : 0;
    asset.hidden = previous ? previous->IsHidden() : asset.hidden;
    slot = AssetDefinition::Create(std::move(asset));

    if (previous && previous->GetType() == slot->GetType())
        Relink(previous, DefinitionPtr(slot));
    return slot;
}

void LibraryContent::Store(DefinitionData asset, std::wstring_view locale, TakenAspect taken)
{
    for (DefinitionPtr& aspect : AspectsOf(asset))
        aspect = ShareAspect(*aspect, asset.id, locale, taken);
    Put(std::move(asset));
}

void LibraryContent::Import(DefinitionData asset)
{
    for (DefinitionPtr& aspect : AspectsOf(asset))
        aspect = Put(aspect->Data());
    Put(std::move(asset));
}

void LibraryContent::Remove(const AssetDefinition& definition)
{
    const std::wstring& id = definition.GetId();
    m_prefixedIds.erase({std::wstring(WithoutPrefix(id)), id});
    m_definitions.erase(id);
}

void LibraryContent::IndexByKey(const std::wstring& id)
{
    if (const std::wstring_view key = WithoutPrefix(id); key != id)
        m_prefixedIds.emplace(key, id);
}

DefinitionPtr LibraryContent::ShareAspect(const AssetDefinition& aspect, std::wstring_view materialId,
                                          std::wstring_view locale, TakenAspect taken)
{
    DefinitionData data = aspect.Data();
    const DefinitionPtr shared =
        FindShared({aspect.GetUIName(locale), aspect.GetSchema().GetLabel(locale), std::wstring(locale)});
    if (shared && shared->GetType() == aspect.GetType())
    {
        if (taken == TakenAspect::kLink || shared->HasSameContent(aspect))
            return shared;
        data.id = shared->GetId();
    }
    else if (const auto key = WithoutPrefix(data.id); key.empty() || key == WithoutPrefix(materialId) || FindById(key))
    {
        data.id = NewGuidText();
    }
    return Put(std::move(data));
}

void LibraryContent::Relink(const DefinitionPtr& from, const DefinitionPtr& to)
{
    for (auto& [id, definition] : m_definitions)
    {
        if (std::ranges::count(AspectsOf(definition->Data()), from) == 0)
            continue;
        DefinitionData material = definition->Data();
        std::ranges::replace(AspectsOf(material), from, to);
        definition = AssetDefinition::Create(std::move(material));
    }
}
} // namespace quorvane::platform::assets
