#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Paths.h"

#include <algorithm>

namespace
{

bool CopyAssets(KQxVeltrinLib& source, KQxVeltrinLib& target)
{
    if (!source.LoadLib(false))
        return false;
    const auto import = [&](const assets::DefinitionRef& asset) { return target.GetAssetLibrary()->Import(*asset); };
    const bool copied = std::ranges::all_of(source.GetAssetLibrary()->GetDefinitions(), import);
    target.ReloadAssets();
    return copied;
}

} // namespace

KQxVeltrinLib* KQxVeltrinLibManager::OpenLibraryForWriting(const std::wstring& path)
{
    if (!InitializeLibManager())
        return nullptr;
    const std::wstring key = HNx::NormalizeSeparators(path);
    KQxVeltrinLib* library = GetVeltrinLibByPath(key);
    if (!library)
        return Open(key, true);
    return ReOpenLibForWriting(library)->IsOpenWriting() ? library : nullptr;
}

KQxVeltrinLib* KQxVeltrinLibManager::CreateVeltrinLib(const std::wstring& path, const std::wstring& libraryId,
                                                      KQxVeltrinLib* source)
{
    if (!InitializeLibManager())
        return nullptr;

    const std::wstring key = HNx::NormalizeSeparators(path);
    KQxVeltrinLib* library = ReOpenLibForWriting(GetVeltrinLibByPath(key));
    if (!library)
    {
        IAssetLibrary* created = m_platform->CreateLibrary(key, libraryId);
        if (!created)
            return nullptr;
        if (!m_platform->CommitLibrary(*created))
        {
            m_platform->CloseLibrary(*created);
            return nullptr;
        }
        library = Enter(key, created, true);
    }
    return !source || CopyAssets(*source, *library) ? library : nullptr;
}

IAssetLibrary* KQxVeltrinLibManager::PlatformLibraryOf(KQxVeltrinLib* library)
{
    return library && InitializeLibManager() ? library->GetAssetLibrary() : nullptr;
}

KQxVeltrinLib* KQxVeltrinLibManager::ReOpenLibForWriting(KQxVeltrinLib* library)
{
    if (IAssetLibrary* platformLibrary = PlatformLibraryOf(library))
    {
        library->SetOpenWriting(m_platform->ReopenForWriting(*platformLibrary));
        // Write access brings in what others have committed, and an edit must not start from an older definition.
        if (library->IsOpenWriting())
            library->Refresh();
    }
    return library;
}

KQxVeltrinLib* KQxVeltrinLibManager::ReOpenLibForReading(KQxVeltrinLib* library)
{
    if (IAssetLibrary* platformLibrary = PlatformLibraryOf(library))
    {
        m_platform->ReopenForReading(*platformLibrary);
        library->SetOpenWriting(false);
    }
    return library;
}

bool KQxVeltrinLibManager::CommitLibrary(KQxVeltrinLib* library)
{
    IAssetLibrary* platformLibrary = PlatformLibraryOf(library);
    if (!platformLibrary)
        return false;
    const bool committed = m_platform->CommitLibrary(*platformLibrary);
    if (library->IsOpenWriting())
        ReOpenLibForReading(library);
    return committed;
}

bool KQxVeltrinLibManager::AbortLibrary(KQxVeltrinLib* library)
{
    ReOpenLibForReading(library);
    return true;
}

bool KQxVeltrinLibManager::IsLibraryLocked(const std::wstring& path)
{
    IAssetLibrary* platformLibrary = PlatformLibraryOf(GetVeltrinLibByPath(path));
    return !platformLibrary || !m_platform->ReopenForWriting(*platformLibrary);
}
