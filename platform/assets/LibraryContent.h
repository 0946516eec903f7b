#pragma once

#include "platform/assets/DefinitionIndex.h"
#include "platform/assets/IAssetLibrary.h"

namespace quorvane::platform::assets
{

/// The definitions of a library. A material uses a shared asset by connecting the very definition that the library
/// lists. No lookup or edit visits definitions that it does not concern.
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
    DefinitionPtr FindByFullId(std::wstring_view id) const;
    DefinitionPtr FindById(std::wstring_view id) const;
    DefinitionPtr FindShared(const SharedName& name) const;
    DefinitionPtr FindMaterial(std::wstring_view name, std::wstring_view locale) const;
    std::vector<DefinitionPtr> FindReferrers(const SharedName& name) const;

    /// Lists the asset under its id, and makes the users of the definition that had the id use it instead.
    DefinitionPtr Put(DefinitionData asset);
    /// Puts the asset after sharing by name those of its aspects that it did not have before.
    void Store(DefinitionData asset, std::wstring_view locale, TakenAspect taken);
    /// Puts the asset after its aspects, unless the library has that very version of it.
    DefinitionPtr Import(const AssetDefinition& asset);
    void Remove(const AssetDefinition& definition);

    /// The edits above can be undone until they are accepted. An edit may be several changes, and a count of changes
    /// serves as the mark of a state.
    size_t GetChangeCount() const { return m_changes.size(); }
    bool IsWithinLimitsSince(size_t mark) const;
    void UndoChangesSince(size_t mark);
    void AcceptChanges() { m_changes.clear(); }

private:
    struct Change
    {
        std::wstring id;
        DefinitionPtr previous;
    };

    /// Null stands for no definition under the id. Set records the change; Exchange does not.
    void Set(const std::wstring& id, DefinitionPtr definition);
    DefinitionPtr Exchange(const std::wstring& id, DefinitionPtr definition);
    void UpdateIndexes(const DefinitionPtr& definition, decltype(&DefinitionIndex::Add) update);

    DefinitionPtr ShareAspect(const AssetDefinition& aspect, std::wstring_view materialId, std::wstring_view locale,
                              TakenAspect taken);
    void Relink(const DefinitionPtr& from, const DefinitionPtr& to);

    std::wstring m_id;
    std::map<std::wstring, DefinitionPtr, std::less<>> m_definitions;
    /// Those whose id has a prefix, by what follows it.
    DefinitionIndex m_byKey;
    /// These two go by the names of every locale.
    DefinitionIndex m_byName;
    DefinitionIndex m_byAspectName;
    std::vector<Change> m_changes;
};

} // namespace quorvane::platform::assets
