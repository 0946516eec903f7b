#pragma once

#include "platform/assets/IAssetLibraryManager.h"
#include "platform/assets/LibraryContent.h"
#include "platform/os/LockFile.h"

namespace quorvane::platform::assets
{

class AssetLibrary final : public IAssetLibrary
{
public:
    /// @return null when the file is missing or damaged.
    static std::unique_ptr<AssetLibrary> Open(std::wstring_view path, LibraryKind kind);
    /// @return null when the file exists or write access cannot be had.
    static std::unique_ptr<AssetLibrary> Create(std::wstring_view path, std::wstring_view id);

    const std::wstring& GetId() const override { return m_content.GetId(); }
    bool IsReadOnly() const override;
    std::wstring ResolveFile(std::wstring_view name) const override;

    std::vector<DefinitionRef> GetDefinitions() const override;
    std::vector<DefinitionRef> FindByType(std::wstring_view assetType) const override;
    DefinitionRef FindById(std::wstring_view id) const override { return m_content.FindById(id); }
    DefinitionRef FindMaterial(std::wstring_view name, std::wstring_view locale) const override;
    std::vector<DefinitionRef> FindReferrers(const SharedName& name) const override;
    size_t GetSharedCount(const SharedName& name) const override;

    bool Add(const IAssetInstance& instance, std::wstring_view id, std::wstring_view locale) override;
    bool Import(const IAssetDefinition& definition) override;
    bool Replace(std::wstring_view id, const IAssetInstance& instance, std::wstring_view locale) override;
    bool Remove(std::wstring_view id) override;
    bool UpdateSharedAsset(const IAssetInstance& instance, std::wstring_view locale) override;
    bool UpdateSharedMaterial(const IAssetInstance& instance, std::wstring_view locale) override;
    bool RenameSharedAsset(const SharedName& name, std::wstring_view newName) override;
    bool RemoveSharedAsset(const SharedName& name) override;

    bool NeedsRefresh() const override;
    bool Refresh() override;

    const LibraryContent& Content() const { return m_content; }
    bool HasUncommittedEdits() const { return m_content.GetChangeCount() > 0; }
    bool BeginWriting();
    void EndWriting();
    bool Commit();

private:
    AssetLibrary(std::wstring_view path, LibraryKind kind, std::wstring_view id);

    bool ReadFileIfChanged();
    bool IsWritable() const { return m_lock && !IsReadOnly(); }
    /// Makes the change if the library is writable, and undoes it if it passes the limits on connections.
    template <class Change>
    bool Edit(Change change);

    std::wstring m_path;
    LibraryKind m_kind;
    LibraryContent m_content;
    /// Of the file's bytes as they were last read or written; nothing while there has been no file.
    std::optional<size_t> m_fileHash;
    /// Taking write access has brought in changes, and the user has not refreshed since.
    bool m_changedUnnoticed = false;
    std::unique_ptr<LockFile> m_lock;
};

} // namespace quorvane::platform::assets
