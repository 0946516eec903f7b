/*
 * Keeps the content of a library in memory and in step with its file. Edits need the lock that
 * BeginWriting takes, and pass through Edit, which undoes those that break the limits on
 * connections. They stay in memory until Commit writes the whole file, or until EndWriting drops
 * them and releases the lock. A hash of the file's bytes tells whether another writer has changed
 * it since it was last read or written here.
 */
#include "platform/assets/AssetLibrary.h"

#include "platform/assets/AssetInstance.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

// Appended to the library's path, so a library at assets.lib is locked through assets.lib.lock.
constexpr wchar_t kLockSuffix[] = L".lock";

std::vector<DefinitionRef> AsRefs(const std::vector<DefinitionPtr>& definitions)
{
    return {definitions.begin(), definitions.end()};
}

DefinitionData CaptureUnder(std::wstring_view id, const IAssetInstance& instance)
{
    // Data() refers into a temporary definition, so the copy has to be made within this statement.
    DefinitionData data = AssetInstance::Of(instance).Capture()->Data();
    data.id = id;
    return data;
}

} // namespace

// Name and label are taken in the given locale, so one instance can have a different shared name
// in each.
SharedName SharedNameOf(const IAssetInstance& instance, std::wstring_view locale)
{
    return {instance.GetUIName(locale), instance.GetSchema().GetLabel(locale), std::wstring(locale),
            instance.GetDefinition().GetId()};
}

AssetLibrary::AssetLibrary(std::wstring_view path, LibraryKind kind, std::wstring_view id)
    : m_path(path), m_kind(kind), m_content(std::wstring(id))
{}

std::unique_ptr<AssetLibrary> AssetLibrary::Open(std::wstring_view path, LibraryKind kind)
{
    // The empty id is a placeholder until the file has been read; a file that cannot be read or
    // decoded gives null.
    std::unique_ptr<AssetLibrary> library(new AssetLibrary(path, kind, {}));
    return library->Refresh() ? std::move(library) : nullptr;
}

std::unique_ptr<AssetLibrary> AssetLibrary::Create(std::wstring_view path, std::wstring_view id)
{
    if (path.empty() || id.empty())
        return nullptr;
    std::unique_ptr<AssetLibrary> library(new AssetLibrary(path, LibraryKind::kUser, id));
    // The lock comes before the check for a file, so another creator that respects the lock cannot
    // slip in between. No file is written yet; that is left to the first Commit.
    return library->BeginWriting() && !HNx::DoesFileExist(path) ? std::move(library) : nullptr;
}

bool AssetLibrary::IsReadOnly() const
{
    // Asks the system each time, so the answer can change while a library is open.
    return m_kind == LibraryKind::kBuiltIn || HNx::IsFileOSReadOnly(m_path);
}

std::wstring AssetLibrary::ResolveFile(std::wstring_view name) const
{
    // Names are taken relative to the folder of the library file.
    const std::wstring path = HNxUtil::AddPaths(HNx::FolderOf(m_path), name);
    return HNx::IsRegularFile(path) ? path : std::wstring();
}

std::vector<DefinitionRef> AssetLibrary::GetDefinitions() const
{
    return AsRefs(m_content.GetDefinitions());
}

std::vector<DefinitionRef> AssetLibrary::FindByType(std::wstring_view assetType) const
{
    std::vector<DefinitionRef> definitions = GetDefinitions();
    std::erase_if(definitions, [&](const DefinitionRef& definition) { return definition->GetType() != assetType; });
    return definitions;
}

DefinitionRef AssetLibrary::FindMaterial(std::wstring_view name, std::wstring_view locale) const
{
    return m_content.FindMaterial(name, locale);
}

std::vector<DefinitionRef> AssetLibrary::FindReferrers(const SharedName& name) const
{
    return AsRefs(m_content.FindReferrers(name));
}

size_t AssetLibrary::GetSharedCount(const SharedName& name) const
{
    // 0 when there is no such shared asset. One that exists counts at least once: no referrers
    // give 1, one gives 1, three give 3.
    return m_content.FindShared(name) ? std::max<size_t>(1, m_content.FindReferrers(name).size()) : 0;
}

template <class Change>
bool AssetLibrary::Edit(Change change)
{
    if (!IsWritable())
        return false;
    // One edit may record several changes. If the count was 3 before and 5 after, failing the
    // limits undoes the last two and keeps the earlier three.
    const size_t mark = m_content.GetChangeCount();
    change();
    const bool fits = m_content.IsWithinLimitsSince(mark);
    if (!fits)
        m_content.UndoChangesSince(mark);
    return fits;
}

bool AssetLibrary::Add(const IAssetInstance& instance, std::wstring_view id, std::wstring_view locale)
{
    if (id.empty() || m_content.FindByFullId(id))
        return false;
    return Edit([&] { m_content.Store(CaptureUnder(id, instance), locale, LibraryContent::TakenAspect::kLink); });
}

bool AssetLibrary::Import(const IAssetDefinition& definition)
{
    return Edit([&] { m_content.Import(static_cast<const AssetDefinition&>(definition)); });
}

bool AssetLibrary::Replace(std::wstring_view id, const IAssetInstance& instance, std::wstring_view locale)
{
    const DefinitionPtr old = m_content.FindById(id);
    // A replacement must be of the same asset type as what it replaces.
    if (!old || old->GetType() != instance.GetSchema().GetType())
        return false;
    return Edit([&] {
        m_content.Store(CaptureUnder(old->GetId(), instance), locale, LibraryContent::TakenAspect::kOverwrite);
    });
}

bool AssetLibrary::Remove(std::wstring_view id)
{
    // Holding the pointer keeps the definition alive while the content lets go of it.
    const DefinitionPtr old = m_content.FindById(id);
    return old && Edit([&] { m_content.Remove(*old); });
}

bool AssetLibrary::UpdateSharedAsset(const IAssetInstance& instance, std::wstring_view locale)
{
    const DefinitionPtr old = m_content.FindShared(SharedNameOf(instance, locale));
    return old && Replace(old->GetId(), instance, locale);
}

bool AssetLibrary::UpdateSharedMaterial(const IAssetInstance& instance, std::wstring_view locale)
{
    // Goes by the name alone, where UpdateSharedAsset goes by the full shared name. Replace still
    // checks the type and the write access.
    const DefinitionPtr old = m_content.FindMaterial(instance.GetUIName(locale), locale);
    return old && Replace(old->GetId(), instance, locale);
}

bool AssetLibrary::RenameSharedAsset(const SharedName& name, std::wstring_view newName)
{
    const DefinitionPtr old = m_content.FindShared(name);
    if (!old || newName.empty() || m_content.FindShared({std::wstring(newName), name.schemaLabel, name.locale}))
        return false;

    // Definitions are constant, so the rename works on a copy of the data. The new name replaces
    // the whole localized text, other locales included.
    DefinitionData renamed = old->Data();
    renamed.texts.name = LocalizedText::Of(newName);
    return Edit([&] { m_content.Put(std::move(renamed)); });
}

bool AssetLibrary::RemoveSharedAsset(const SharedName& name)
{
    const DefinitionPtr old = m_content.FindShared(name);
    return old && Remove(old->GetId());
}

bool AssetLibrary::NeedsRefresh() const
{
    // The hash already matches what BeginWriting read in, so only this flag can still report those
    // changes.
    if (m_changedUnnoticed)
        return true;
    const std::optional<Bytes> bytes = HNx::ReadFile(m_path);
    // A file that cannot be read asks for no refresh. While there is no stored hash, any readable
    // file does.
    return bytes && HNx::HashOf(*bytes) != m_fileHash;
}

bool AssetLibrary::Refresh()
{
    // Reading would replace the content and lose uncommitted edits, so these must be committed or
    // dropped first.
    if (HasUncommittedEdits() || !ReadFileIfChanged())
        return false;
    // Reading sets the flag, so it can only be cleared afterwards; here the caller has asked for
    // the changes.
    m_changedUnnoticed = false;
    return true;
}

bool AssetLibrary::ReadFileIfChanged()
{
    const std::optional<Bytes> bytes = HNx::ReadFile(m_path);
    if (!bytes)
        return false;
    const size_t hash = HNx::HashOf(*bytes);
    // Unchanged bytes need no decoding, and the definitions in memory stay the same objects.
    if (hash == m_fileHash)
        return true;

    // Decoded aside first, so a damaged file leaves the old content and hash as they were.
    std::optional<LibraryContent> content = LibraryContent::Decode(*bytes);
    if (!content)
        return false;
    m_content = std::move(*content);
    m_fileHash = hash;
    m_changedUnnoticed = true;
    return true;
}

bool AssetLibrary::BeginWriting()
{
    // A read-only library reports success without a lock, but IsWritable still refuses its edits.
    if (m_lock || IsReadOnly())
        return true;
    m_lock = LockFile::TryLock(m_path + kLockSuffix);
    if (!m_lock)
        return false;

    // A commit writes the whole file, so it must start from what the last writer left, and not wipe out a file that
    // this platform cannot read.
    if (HNx::DoesFileExist(m_path) && !ReadFileIfChanged())
        m_lock.reset();
    return m_lock != nullptr;
}

// Edits go before the lock does, so none are left that could be committed without it.
void AssetLibrary::EndWriting()
{
    m_content.UndoChangesSince(0);
    m_lock.reset();
}

bool AssetLibrary::Commit()
{
    // Having nothing to write counts as success even without write access. A newly created library
    // has no hash yet, so it is written even when it is empty.
    if (!HasUncommittedEdits() && m_fileHash)
        return true;
    if (!IsWritable())
        return false;

    const Bytes bytes = m_content.Encode();
    // A failed write leaves the edits uncommitted, so the caller can try again or drop them.
    if (!HNx::SaveFile(m_path, bytes))
        return false;
    m_content.AcceptChanges();
    // Keeps NeedsRefresh from taking our own write for a change from outside.
    m_fileHash = HNx::HashOf(bytes);
    return true;
}

} // namespace quorvane::platform::assets
