/*
 * Answers the style library's questions about asset libraries and about which styles belong to
 * which objects. The active library is a flag on the current project's entries: ActivateLibrary
 * sets it, while GetActiveLibraryId asks the library manager for the result. Appearances have a
 * list of their own, chosen by comparing the collection name with the rendering collection.
 * SampleStyleRules holds no data and decides from its arguments alone.
 */
#include "host/styles/SampleStyleServices.h"

#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxMorvelinProject.h"

#include <algorithm>

std::wstring SampleStyleUtil::GetActiveLibraryId(const std::string& collectionName) const
{
    // Both a collection that does not come from such libraries and the lack of an active library
    // give an empty id.
    if (!KQxStylesManager::StyleFromVeltrinLibrary(collectionName))
        return {};
    KQxVeltrinLib* library =
        KQxVeltrinLibManager::Get().GetActiveLib(collectionName == KQxStylesManager::c_RenderingCollection);
    return library ? library->GetLibraryId() : std::wstring();
}

void SampleStyleUtil::ActivateLibrary(const std::string& collectionName, const std::wstring& libraryPath,
                                      const std::wstring&)
{
    HNxMorvelinProject* project = HNx::Settings().currentProject.get();
    if (!project)
        return;
    const bool appearance = collectionName == KQxStylesManager::c_RenderingCollection;
    auto& libraries = project->AssetLibraries(appearance);

    // The entry of a built-in library has no path of its own.
    std::vector<std::wstring> paths;
    // The loop below pairs paths with entries by index, so there must be one path for each entry,
    // in the same order.
    KQxVeltrinLibPathUtil::GetVeltrinLibraryFullPathsByType(paths, appearance);
    for (size_t index = 0; index < libraries.size(); ++index)
        libraries[index].active = paths[index] == libraryPath;
    // With A and B listed, asking for B clears A and sets B, and nothing is added. Asking for an
    // unlisted C clears both, then appends C as active and resets the manager.
    if (std::ranges::none_of(libraries, &HNxMorvelinProject::LibraryEntry::active))
    {
        libraries.push_back({libraryPath, HNxMorvelinProject::LibraryKind::kCustomer, true});
        KQxStylesFactory::ResetVeltrinLibManagerAllLoaded();
    }
}

DMeRef<FWxStyle> SampleStyleRules::ChooseStyleForClone(const DMeRef<FWxStyle>&, const DMeRef<FWxStyle>& existing) const
{
    return existing;
}

std::string SampleStyleRules::GetObjectStyleCollectionName(const std::string& objectKind) const
{
    // The first matching ending wins, so longer endings must precede "Table": "HoleTable" also
    // ends with "Table" and would otherwise land in the general collection. A "RevisionTag" shares
    // the revision tables' collection, and a name that matches nothing gives an empty string.
    constexpr std::pair<std::string_view, const char*> kCollectionByEnding[] = {{"HoleTable", "HoleTable"},
                                                                                {"RevisionTable", "RevisionTable"},
                                                                                {"RevisionTag", "RevisionTable"},
                                                                                {"Table", "Table"},
                                                                                {"Dimension", "Dimension"},
                                                                                {"Note", "Dimension"},
                                                                                {"Text", "Text"}};
    for (const auto& [ending, collectionName] : kCollectionByEnding)
    {
        if (objectKind.ends_with(ending))
            return collectionName;
    }
    return {};
}
