#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/StyleXml.h"
#include "platform/os/Files.h"
#include "platform/util/Folders.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

namespace
{

/// Those that are loaded.
std::vector<FWxStylesCollection*> CollectionsWithFiles()
{
    std::vector<FWxStylesCollection*> collections = KQxGlobalStylesManager::GetInstance().GetAllCollections();
    std::erase_if(collections, [](const FWxStylesCollection* collection) {
        return !KQxStylesManager::StyleHasXmlFile(collection->GetInternalName());
    });
    return collections;
}

void LoadEveryKind(const KQxGlobalStylesManager& library)
{
    for (const std::string& name : StyleKinds::RegisteredNames())
        library.GetStylesCollection(name, {});
}

} // namespace

std::wstring KQxGlobalStylesManager::GetLibraryFolder()
{
    return c_folderOverride.empty() ? HNx::GetStylesFolder() : c_folderOverride;
}

void KQxGlobalStylesManager::RecoverFromUnreadableFile(const std::wstring& path)
{
    static std::vector<std::wstring>* pathsOfRunningPass = nullptr;
    if (pathsOfRunningPass)
    {
        pathsOfRunningPass->push_back(path);
        return;
    }

    std::vector<std::wstring> paths{path};
    const ScopedValue runningPass(pathsOfRunningPass, &paths);
    LoadEveryKind(GetInstance());

    for (const std::wstring& unreadable : paths)
    {
        // The library of an earlier release lacks the files of later kinds.
        if (c_bWillMigrate && !HNx::DoesFileExist(unreadable))
            continue;
        StyleXml::Report(StyleXml::kFileNotRead, __LINE__, unreadable);
        c_bDamagedStylesLibrary = true;
    }
}

int32_t KQxGlobalStylesManager::SaveAllCollections()
{
    using enum FWxStylesCollection::SaveOutcome;
    if (IsDamaged())
        return 0;

    int32_t written = 0;
    bool anyFailed = false;
    for (const FWxStylesCollection* collection : CollectionsWithFiles())
    {
        const auto outcome = collection->SaveCollection();
        written += outcome == kWritten;
        anyFailed |= outcome == kFailed;
    }
    if (!anyFailed)
        c_bWillMigrate = false;
    return written;
}

int32_t KQxGlobalStylesManager::MigrateLibrary(const std::wstring& folder)
{
    Unload();
    const ScopeExit unloadAgain(Unload);
    const ScopedValue otherFolder(c_folderOverride, HNx::WithClosingSeparator(folder));
    LoadEveryKind(*this);
    return SaveAllCollections();
}

void KQxGlobalStylesManager::Unload()
{
    KQxGlobalStylesManager& library = GetInstance();
    if (KQxHatchPatternManager* patterns = library.m_hatchPatterns.GetTarget())
    {
        patterns->Clear();
        patterns->CreateLegacyHatchPatterns();
    }
    library.DeleteAllCollections();
    c_bDamagedStylesLibrary = false;
    c_bWillMigrate = false;
}

bool KQxGlobalStylesManager::IsWritable()
{
    return !IsDamaged() && std::ranges::all_of(CollectionsWithFiles(), &FWxStylesCollection::IsWritable);
}

bool KQxGlobalStylesManager::CollectionsInSync()
{
    return std::ranges::none_of(CollectionsWithFiles(), &FWxStylesCollection::FileTimeChanged);
}
