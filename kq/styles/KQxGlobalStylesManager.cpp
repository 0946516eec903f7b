/*
 * Holds the one style library of the process, creates and loads its collections on first request,
 * and copies styles from documents into it. A request resolves the library id, looks for a
 * collection already made, and only then creates and loads one. The static flags link this to
 * other code: the loading code sets some of them, and others steer how a collection is fetched
 * here.
 */
#include "kq/styles/KQxGlobalStylesManager.h"

#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxStyleUtil.h"
#include "kq/styles/StyleAssetLibraries.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/util/HNxResult.h"

KQxGlobalStylesManager* KQxGlobalStylesManager::c_pInstance = nullptr;
bool KQxGlobalStylesManager::c_bDamagedStylesLibrary = false;
// While this is set, GetStylesCollection creates missing collections without loading their files.
bool KQxGlobalStylesManager::c_bImporting = false;
bool KQxGlobalStylesManager::c_bGlobalStylesDisabled = false;
// Works once: the next request for an asset-backed collection passes it on and clears it.
bool KQxGlobalStylesManager::c_bRemoveRedundantLibraries = false;
// Set when a file with an older version than its kind is read.
bool KQxGlobalStylesManager::c_bWillMigrate = false;
std::wstring KQxGlobalStylesManager::c_folderOverride;

KQxGlobalStylesManager& KQxGlobalStylesManager::GetInstance()
{
    if (!c_pInstance)
        c_pInstance = new (LibrarySegment()) KQxGlobalStylesManager;
    return *c_pInstance;
}

DMeSegment* KQxGlobalStylesManager::LibrarySegment()
{
    return DMe::TransientSegment();
}

KQxGlobalStylesManager::~KQxGlobalStylesManager()
{
    DMe::Delete(m_hatchPatterns.GetTarget());
}

FWxStylesCollection* KQxGlobalStylesManager::GetStylesCollection(const std::string& name,
                                                                 const std::wstring& libraryId) const
{
    // An empty id stands for the library that is active in the host.
    return GetGlobalStylesCollection(name, !c_bImporting,
                                     libraryId.empty() ? StyleAssetLibraries::HostsActiveId(name) : libraryId);
}

FWxStylesCollection* KQxGlobalStylesManager::GetGlobalStylesCollection(const std::string& name, bool load,
                                                                       const std::wstring& libraryId) const
{
    // Stays empty for kinds that are not asset-backed, so those have one collection for each name
    // whatever id was asked for.
    std::wstring id;
    if (StyleFromVeltrinLibrary(name))
        id = StyleAssetLibraries::LoadProjectAndResolve(libraryId, std::exchange(c_bRemoveRedundantLibraries, false));
    if (FWxStylesCollection* collection = KQxStylesManager::GetStylesCollection(name, id))
        return collection;

    FWxStylesCollection* collection = CreateCollection(name, nullptr, id);
    // Concerns only a collection made by this call; one found above is given back as it is.
    if (load)
        collection->LoadCollection();
    return collection;
}

void KQxGlobalStylesManager::CopyStyle(const FWxStyleRefs& styles)
{
    for (const DMeRef<FWxStyle>& style : styles)
        CopyStyle(style);
}

DMeRef<FWxStyle> KQxGlobalStylesManager::CopyStyle(const DMeRef<FWxStyle>& style)
{
    // A null or uncached style is handed back as it came.
    if (!style.HasTarget() || !style->IsCached())
        return style;

    const FWxStylesCollection* collection =
        GetStylesCollection(style->GetInternalStylesCollectionName(), style->GetVeltrinLibraryId());
    // The library's style of that name wins and is returned instead of a copy. Only a deep style
    // takes over the content of the document's style, and it does so in place, so references to
    // the library's object stay good.
    if (FWxStyle* existing = collection->FindOwnStyle(style->GetStyleName()))
    {
        if (KQxStyleUtil::IsDeepStyle(style->GetStyleName()))
            KQxStyleUtil::OverwriteStyle(*existing, *style);
        return existing;
    }

    DMeCloneCommander commander;
    commander.Add(style.GetTarget());
    commander.MapSegment(nullptr, GetSegment());
    commander.CloneObjects(DMeCloneCommander::ECloneAddLock::kNone, DMeCloneCommander::ECloneAddLock::kLibrary);
    // The answer is the new object in the library, not the document's style.
    return commander.CloneOf(style.GetTarget());
}

KQxHatchPatternManager* KQxGlobalStylesManager::GetHatchPatternManager() const
{
    if (!m_hatchPatterns.HasTarget())
    {
        m_hatchPatterns = new (GetSegment()) KQxHatchPatternManager;
        // The member is set before this runs, so a call back into this method from here would find
        // the manager and not make a second one.
        m_hatchPatterns->CreateLegacyHatchPatterns();
    }
    return m_hatchPatterns.GetTarget();
}
