/*
 * Works out a document's release by trying ever weaker sources, each function calling the stronger
 * one first and going on only if that gives nothing. BestKnownRelease ends the chain and so has an
 * answer in every case.
 */
#include "kq/properties/KQxPropertyRelease.h"

#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "platform/documents/UFRxRep.h"
#include "platform/storage/DMePropertyStorage.h"

namespace
{

constexpr PROPID kBuildIdentifier = 22;

KQP::Release ReleaseOf(const HNxVersionInfo& version)
{
    return {version.MajorRelease(), version.Moo()};
}

const KQxPropertyFilenameSupport* FilenameSupportOf(const KQxPropertyManager& manager)
{
    // The cast gives null both for a manager without support and for support of another kind, so
    // callers need one test only.
    return dynamic_cast<const KQxPropertyFilenameSupport*>(manager.PropertySupport());
}

} // namespace

namespace KQP
{

std::optional<Release> StoredRelease(const KQxPropertyManager& manager)
{
    HNxVersionInfo version;
    if (!manager.PropertySupport() || !manager.GetPropertyStorage().GetDbBuild(version))
        return std::nullopt;
    return ReleaseOf(version);
}

std::optional<Release> DocumentRelease(const KQxPropertyManager& manager)
{
    if (const std::optional<Release> release = StoredRelease(manager))
        return release;
    const KQxPropertyFilenameSupport* support = FilenameSupportOf(manager);
    if (!support || !support->GetRep())
        return std::nullopt;
    return ReleaseOf(HNxVersionInfo::StreamInfo(support->GetRep()->SchemaBI()));
}

Release BestKnownRelease(const KQxPropertyManager& manager)
{
    if (const std::optional<Release> release = DocumentRelease(manager))
        return *release;
    // Release 0.0 compares below every release with a positive major number, because the major
    // number is compared before the build: 3.9 comes before 4.1.
    if (!FilenameSupportOf(manager))
        return {};

    const DMePropertyMgr accessor(manager.GetPropertyStorage(), kDesignTrackingControl, DMePropertyMgr::Mode::kRead);
    ScopedVariant identifier;
    // The type must be exactly VT_UI4, since ulVal is the union member read below.
    if (accessor.ReadProperty(kBuildIdentifier, identifier) != S_OK || identifier.vt != VT_UI4)
        return {};
    return ReleaseOf(HNxVersionInfo::GetFromUniqueBuildIdentifier(identifier.ulVal));
}

} // namespace KQP
