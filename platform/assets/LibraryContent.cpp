/*
 * Keeps a library's definitions in a map by full id, beside three indexes that narrow lookups by
 * key, UI name and aspect name. After loading, every change passes through Exchange, which moves
 * map and indexes together; edits get there by way of Set, which logs the displaced definition,
 * while undo calls it directly. Store and Import settle a material's aspects first, then Put lists
 * the material and Relink moves the users of a replaced definition to the new one.
 */
#include "platform/assets/LibraryContent.h"

#include "platform/assets/AssetArchive.h"
#include "platform/util/Ranges.h"

#include <algorithm>
#include <utility>

namespace quorvane::platform::assets
{

namespace
{

// Cuts after the first colon: "a:b:c" gives "b:c" and "a:" gives an empty key. Without a colon,
// npos + 1 wraps to 0 and the whole id comes back.
std::wstring_view WithoutPrefix(std::wstring_view id)
{
    return id.substr(id.find(L':') + 1);
}

// The span borrows the asset's own storage, so writing through it changes a mutable asset in
// place, and it must not outlive the asset. It is empty when the asset lacks the property.
template <class Data>
auto AspectsOf(Data& asset)
{
    auto* property = asset.FindProperty(kAspectsProperty);
    using Aspects = decltype(std::span(property->connected));
    return property ? Aspects(property->connected) : Aspects();
}

// The predicate holds the name by reference, so the SharedName must outlive it.
auto IsNamed(const SharedName& name)
{
    return [&name](const DefinitionPtr& definition) {
        return definition->GetUIName(name.locale) == name.name &&
               definition->GetSchema().GetLabel(name.locale) == name.schemaLabel;
    };
}

/// Everything that the asset's UI name is in one locale or another.
std::vector<std::wstring_view> NamesOf(const AssetDefinition& asset)
{
    std::vector<std::wstring_view> names{asset.GetUIName(kEnglishLocale)};
    for (const auto& [locale, name] : asset.Data().texts.name.byLocale)
        if (name != names.front())
            names.push_back(name);
    return names;
}

/// The material's aspect that has the same content as the given one; null when there is none.
DefinitionPtr FindEqualAspect(const AssetDefinition& material, const AssetDefinition& aspect)
{
    const auto aspects = AspectsOf(material.Data());
    const auto found =
        std::ranges::find_if(aspects, [&](const DefinitionPtr& own) { return own->HasSameContent(aspect); });
    return found != aspects.end() ? *found : nullptr;
}

} // namespace

std::optional<LibraryContent> LibraryContent::Decode(ByteView bytes)
{
    std::optional<AssetArchive> archive = AssetArchive::Decode(bytes, AssetArchive::Kind::kLibrary);
    if (!archive || archive->id.empty())
        return std::nullopt;
    // Exchange finds an entry by its definition's id, so a key that differs from that id would
    // break later edits.
    if (!std::ranges::all_of(archive->assets, [](const auto& entry) { return entry.first == entry.second->GetId(); }))
        return std::nullopt;

    LibraryContent content(std::move(archive->id));
    content.m_definitions = std::move(archive->assets);
    // Indexes are not stored in the file. Filling them directly, not through Set, leaves a loaded
    // library with no changes to undo.
    for (const auto& [id, definition] : content.m_definitions)
        content.UpdateIndexes(definition, &DefinitionIndex::Add);
    return content;
}

Bytes LibraryContent::Encode() const
{
    return AssetArchive{m_id, m_definitions, {}}.Encode(AssetArchive::Kind::kLibrary);
}

std::vector<DefinitionPtr> LibraryContent::GetDefinitions() const
{
    return HNx::ValuesOf(m_definitions);
}

DefinitionPtr LibraryContent::FindByFullId(std::wstring_view id) const
{
    const auto found = m_definitions.find(id);
    return found != m_definitions.end() ? found->second : nullptr;
}

DefinitionPtr LibraryContent::FindById(std::wstring_view id) const
{
    const DefinitionPtr exact = FindByFullId(id);
    return exact ? exact : m_byKey.FindFirst(id, [](const DefinitionPtr&) { return true; });
}

DefinitionPtr LibraryContent::FindShared(const SharedName& name) const
{
    if (DefinitionPtr preferred = FindByFullId(name.preferredId); preferred && IsNamed(name)(preferred))
        return preferred;
    // The index goes by names of every locale, so the predicate must still check the name in the
    // wanted locale, and the label.
    return m_byName.FindFirst(name.name, IsNamed(name));
}

DefinitionPtr LibraryContent::FindMaterial(std::wstring_view name, std::wstring_view locale) const
{
    const auto isWanted = [&](const DefinitionPtr& asset) {
        return asset->GetType() == kMaterialType && asset->GetUIName(locale) == name;
    };
    return m_byName.FindFirst(name, isWanted);
}

std::vector<DefinitionPtr> LibraryContent::FindReferrers(const SharedName& name) const
{
    std::vector<DefinitionPtr> referrers;
    for (const DefinitionPtr& material : m_byAspectName.FindAll(name.name))
        if (std::ranges::any_of(AspectsOf(material->Data()), IsNamed(name)))
            referrers.push_back(material);
    return referrers;
}

DefinitionPtr LibraryContent::Put(DefinitionData asset)
{
    const DefinitionPtr previous = FindByFullId(asset.id);
    asset.libraryId = m_id;
    // A new id starts at revision 0; replacing revision 4 gives 5.
    asset.revision = previous ? previous->GetRevision() + 1 : 0;
    asset.hidden = previous ? previous->IsHidden() : asset.hidden;
    DefinitionPtr definition = AssetDefinition::Create(std::move(asset));
    Set(definition->GetId(), definition);

    if (previous && previous->GetType() == definition->GetType())
        Relink(previous, definition);
    return definition;
}

void LibraryContent::Store(DefinitionData asset, std::wstring_view locale, TakenAspect taken)
{
    const DefinitionPtr previous = FindByFullId(asset.id);
    for (DefinitionPtr& aspect : AspectsOf(asset))
    {
        // An aspect that nobody has changed must not overwrite another asset that happens to have its name.
        const DefinitionPtr unchanged = previous ? FindEqualAspect(*previous, *aspect) : nullptr;
        aspect = unchanged ? unchanged : ShareAspect(*aspect, asset.id, locale, taken);
    }
    Put(std::move(asset));
}

DefinitionPtr LibraryContent::Import(const AssetDefinition& asset)
{
    DefinitionPtr listed = FindByFullId(asset.GetId());
    if (listed && listed->GetGuid() == asset.GetGuid() && listed->HasSameContent(asset))
        return listed;

    // Aspects go in first, so that the material connects the definitions this library lists and
    // not those of the source library.
    DefinitionData data = asset.Data();
    for (DefinitionPtr& aspect : AspectsOf(data))
        aspect = Import(*aspect);
    return Put(std::move(data));
}

void LibraryContent::Remove(const AssetDefinition& definition)
{
    Set(definition.GetId(), nullptr);
}

bool LibraryContent::IsWithinLimitsSince(size_t mark) const
{
    // Looks at what is listed now under each changed id; a removed one passes. The mark must not
    // exceed the change count, so one taken before AcceptChanges may no longer be used.
    return std::ranges::all_of(std::span(m_changes).subspan(mark), [this](const Change& change) {
        const DefinitionPtr definition = FindByFullId(change.id);
        return !definition || definition->IsWithinLimits();
    });
}

void LibraryContent::UndoChangesSince(size_t mark)
{
    // Newest first, since one id may have changed repeatedly: after A became B and then C, this
    // restores B, then A. Set would log each step again and the loop would not end.
    for (; m_changes.size() > mark; m_changes.pop_back())
        Exchange(m_changes.back().id, m_changes.back().previous);
}

void LibraryContent::Set(const std::wstring& id, DefinitionPtr definition)
{
    m_changes.push_back({id, Exchange(id, std::move(definition))});
}

DefinitionPtr LibraryContent::Exchange(const std::wstring& id, DefinitionPtr definition)
{
    // Besides being the result, this pointer keeps the old definition alive through the erase, as
    // the id may be a reference into that very definition.
    DefinitionPtr previous = FindByFullId(id);
    if (previous)
    {
        UpdateIndexes(previous, &DefinitionIndex::Remove);
        m_definitions.erase(id);
    }
    if (definition)
    {
        UpdateIndexes(definition, &DefinitionIndex::Add);
        m_definitions.emplace(id, std::move(definition));
    }
    return previous;
}

// Taking Add or Remove as a parameter makes both visit the same entries, so removal leaves none
// behind.
void LibraryContent::UpdateIndexes(const DefinitionPtr& definition, decltype(&DefinitionIndex::Add) update)
{
    // An id without a prefix is already found by full id.
    if (const std::wstring_view key = WithoutPrefix(definition->GetId()); key != definition->GetId())
        (m_byKey.*update)(key, definition);
    for (const std::wstring_view name : NamesOf(*definition))
        (m_byName.*update)(name, definition);
    for (const DefinitionPtr& aspect : AspectsOf(definition->Data()))
        for (const std::wstring_view name : NamesOf(*aspect))
            (m_byAspectName.*update)(name, definition);
}

DefinitionPtr LibraryContent::ShareAspect(const AssetDefinition& aspect, std::wstring_view materialId,
                                          std::wstring_view locale, TakenAspect taken)
{
    DefinitionData data = aspect.Data();
    const DefinitionPtr shared = FindShared(
        {aspect.GetUIName(locale), aspect.GetSchema().GetLabel(locale), std::wstring(locale), aspect.GetId()});
    if (shared && shared->GetType() == aspect.GetType())
    {
        if (taken == TakenAspect::kLink || shared->HasSameContent(aspect))
            return shared;
        // Taking over the shared id makes Put replace that asset and relink its other users.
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
    // Users are collected before any is replaced, because Set alters the index being searched.
    std::vector<DefinitionPtr> users;
    // NamesOf always includes the English name, so this one lookup reaches every user; comparing
    // pointers then drops materials whose aspect merely shares the name.
    for (const DefinitionPtr& material : m_byAspectName.FindAll(from->GetUIName(kEnglishLocale)))
        if (std::ranges::count(AspectsOf(material->Data()), from) > 0)
            users.push_back(material);

    for (const DefinitionPtr& user : users)
    {
        DefinitionData material = user->Data();
        std::ranges::replace(AspectsOf(material), from, to);
        // Set, unlike Put, does not raise the user's revision.
        Set(user->GetId(), AssetDefinition::Create(std::move(material)));
    }
}

} // namespace quorvane::platform::assets
