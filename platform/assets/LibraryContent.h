#pragma once

#include "platform/assets/AssetDefinition.h"
#include "platform/assets/IAssetLibrary.h"

#include <set>

namespace quorvane::platform::assets
{
/// The definitions of a library, as a value that is cheap to copy. A material uses a shared asset by connecting the
/// very definition that the library lists.
class LibraryContent
{
public:
    /// What storing a material does with an aspect whose shared name is taken.
    enum class TakenAspect
    {
        kLink,
        kOverwrite,
    };

    explicit LibraryContent(std::wstring id) : m_id(std::move(id)) {}

    /// @return nothing unless the bytes are a whole, sound library file.
    static std::optional<LibraryContent> Decode(ByteView bytes);
    Bytes Encode() const;

    const std::wstring& GetId() const { return m_id; }
    std::vector<DefinitionPtr> GetDefinitions() const;
    bool HasFullId(std::wstring_view id) const { return m_definitions.contains(id); }
    DefinitionPtr FindById(std::wstring_view id) const;
    DefinitionPtr FindShared(const SharedName& name) const;
    DefinitionPtr FindMaterial(std::wstring_view name, std::wstring_view locale) const;
    std::vector<DefinitionPtr> FindReferrers(const SharedName& name) const;
    bool IsWithinLimits() const;

    /// Lists the asset under its id, and makes the users of the definition that had the id use it instead.
    DefinitionPtr Put(DefinitionData asset);
    /// Puts the asset after sharing its aspects by name.
    void Store(DefinitionData asset, std::wstring_view locale, TakenAspect taken);
    /// Puts the asset after putting its aspects.
    void Import(DefinitionData asset);
    void Remove(const AssetDefinition& definition);

private:
    void IndexByKey(const std::wstring& id);
    DefinitionPtr ShareAspect(const AssetDefinition& aspect, std::wstring_view materialId, std::wstring_view locale,
                              TakenAspect taken);
    void Relink(const DefinitionPtr& from, const DefinitionPtr& to);

    std::wstring m_id;
    std::map<std::wstring, DefinitionPtr, std::less<>> m_definitions;
    /// For every id that has a prefix: what follows the prefix, and the full id.
    std::set<std::pair<std::wstring, std::wstring>> m_prefixedIds;
};
} // namespace quorvane::platform::assets
