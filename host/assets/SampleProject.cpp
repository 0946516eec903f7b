/*
 * Fills the two library lists of a new project, where the flag of AssetLibraries picks the
 * appearance list or the material list.
 */
#include "host/assets/SampleProject.h"

#include "platform/util/HNxMorvelinProject.h"

std::shared_ptr<HNxMorvelinProject> MakeSampleProject(std::wstring_view folder)
{
    using enum HNxMorvelinProject::LibraryKind;
    // One entry serves both lists, so its path is written once.
    const HNxMorvelinProject::LibraryEntry workshop{L"Materials/Workshop.qorvlib", kCustomer};

    auto project = std::make_shared<HNxMorvelinProject>(folder);
    project->AssetLibraries(true) = {{L"", kSystemAppearance, true}, {L"", kSystemAppearanceAdvanced}, workshop};
    project->AssetLibraries(false) = {
        {L"", kSystemPhysical, true}, {L"", kQuorvanePhysical}, {L"", kQuorvanePhysicalAdvanced}, workshop};
    return project;
}
