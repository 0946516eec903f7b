#pragma once

#include "platform/assets/AssetTypes.h"

namespace quorvane::platform::assets
{

/// What a library tells its shared assets apart by: the UI name and the schema's label, both under one locale.
struct SharedName
{
    std::wstring name;
    std::wstring schemaLabel;
    std::wstring locale;
    /// Where several assets have that name, the one with this full id is meant, and else the first.
    std::wstring preferredId = {};
};

KQ_API SharedName SharedNameOf(const IAssetInstance& instance, std::wstring_view locale);

/// An open library file. The manager owns it; the pointer stays valid, however it is reopened, until it is closed.
///
/// The aspects of a material are definitions of the library too, shared by all materials that use them. An edit shows
/// at once, but reaches the file only when the manager commits it. Edits answer false, and change nothing, unless the
/// library is open for writing and not read-only.
class KQ_API IAssetLibrary
{
public:
    virtual const std::wstring& GetId() const = 0;
    /// Whether the library can never be written: it is built in, or its file is write-protected.
    virtual bool IsReadOnly() const = 0;
    /// The full path of a file that lies relative to the library's folder; empty when there is none.
    virtual std::wstring ResolveFile(std::wstring_view name) const = 0;

    /// All lists are in the order of the full ids, and include hidden definitions.
    virtual std::vector<DefinitionRef> GetDefinitions() const = 0;
    virtual std::vector<DefinitionRef> FindByType(std::wstring_view assetType) const = 0;
    /// The definition with this full id, else the first whose id reads so after its prefix; null when there is none.
    virtual DefinitionRef FindById(std::wstring_view id) const = 0;
    /// The first material of that UI name; null when there is none.
    virtual DefinitionRef FindMaterial(std::wstring_view name, std::wstring_view locale) const = 0;
    /// The materials that have the shared asset as an aspect.
    virtual std::vector<DefinitionRef> FindReferrers(const SharedName& name) const = 0;
    /// The number of its referrers, but at least 1 when the library holds the shared asset.
    virtual size_t GetSharedCount(const SharedName& name) const = 0;

    /// Stores a copy of the instance. An aspect whose shared name the library holds is linked to that asset, which
    /// stays as it is; other aspects are added too. @return false for an empty or taken id.
    virtual bool Add(const IAssetInstance& instance, std::wstring_view id, std::wstring_view locale) = 0;
    /// Stores another library's definition under its id, in place of the one that has it, and its aspects likewise.
    virtual bool Import(const IAssetDefinition& definition) = 0;
    /// Puts a copy of the instance in the place of the definition that FindById gives, whose id it keeps. Referrers
    /// follow, and changed aspects overwrite the shared assets of their names.
    /// @return false when the asset types differ.
    virtual bool Replace(std::wstring_view id, const IAssetInstance& instance, std::wstring_view locale) = 0;
    /// Removes the definition that FindById gives. Its referrers keep a copy of their own.
    virtual bool Remove(std::wstring_view id) = 0;

    /// Replaces the asset that has the instance's shared name.
    virtual bool UpdateSharedAsset(const IAssetInstance& instance, std::wstring_view locale) = 0;
    /// Replaces the material that has the instance's UI name.
    virtual bool UpdateSharedMaterial(const IAssetInstance& instance, std::wstring_view locale) = 0;
    /// @return false when the new name is empty or taken.
    virtual bool RenameSharedAsset(const SharedName& name, std::wstring_view newName) = 0;
    virtual bool RemoveSharedAsset(const SharedName& name) = 0;

    /// Whether somebody else has changed the file since it was opened or last refreshed.
    virtual bool NeedsRefresh() const = 0;
    /// Reads the file again. @return false, with nothing changed, when it is unreadable or edits are uncommitted.
    virtual bool Refresh() = 0;

protected:
    ~IAssetLibrary() = default;
};

} // namespace quorvane::platform::assets
