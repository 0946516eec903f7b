/*
 * Helps the loaders of styles and style collections with old stored forms. One function tells from
 * the release that last saved the database whether some fields are shorter or absent, which the
 * stored version number alone does not show. The other turns a stored number into a collection's
 * name.
 */
#include "kq/DMeMeta/EarlyStyleForms.h"

#include "kq/styles/KQxStylesManager.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeStream.h"

bool IsEarlyRelease(const DMeStream& stream)
{
    constexpr int32_t kRelease = 9;
    constexpr int32_t kFirstRegularBuild = 61;
    const DMeDatabase* database = stream.GetSegment() ? stream.GetSegment()->Database() : nullptr;
    if (!database)
        return false;
    // With release 9.0 and feature team 0, a Moo() of 60 counts as early and 61 does not.
    const HNxVersionInfo& version = database->VersionInfo(DMeDatabase::VersionKind::kLastSaved);
    return version.MajorRelease() == kRelease && version.MinorRelease() == 0 && version.FeatureTeam() == 0 &&
           version.Moo() < kFirstRegularBuild;
}

std::string CollectionNameOfKindNumber(uint32_t number)
{
    using M = KQxStylesManager;
    // The numbers have gaps: 3, 4, 8 and 9 give an empty name, just as 12 does.
    constexpr std::pair<uint32_t, const M::Collection*> kKinds[] = {
        {0, &M::c_MaterialCollection},       {1, &M::c_RenderingCollection},     {2, &M::c_LightingCollection},
        {5, &M::c_SheetMetalCollection},     {6, &M::c_DimensionCollection},     {7, &M::c_TextStyleCollection},
        {10, &M::c_AnalysisStyleCollection}, {11, &M::c_AnalysisSetupCollection}};
    for (const auto& [kindNumber, collection] : kKinds)
    {
        if (kindNumber == number)
            return collection->Name();
    }
    return {};
}
