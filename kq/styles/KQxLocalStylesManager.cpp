#include "kq/styles/KQxLocalStylesManager.h"

#include "kq/assets/KQxVeltrinBlobReader.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "kq/styles/KQxStyleUtil.h"
#include "kq/styles/StyleAssetLibraries.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/documents/UFRxRep.h"
#include "platform/interfaces/IFxDocSegment.h"
#include "platform/interfaces/IFxObjectStyleSupport.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/interfaces/IFxStylesDocSupport.h"
#include "platform/util/Lookup.h"

#include <algorithm>

using namespace KQxStyleTypes;

namespace
{

/// As references, since working on one style may delete another.
FWxStyleRefs StylesOf(const FWxStylesCollection& collection, EKQxStyleFilter filter = kDocumentOnly)
{
    DMeVector<FWxStyle*> styles;
    collection.GetAllStyles(styles, filter);
    return {styles.begin(), styles.end()};
}

void OverwriteWithNotice(FWxStyle& documentStyle, const FWxStyle& libraryStyle)
{
    auto* host = DMe::InterfaceOf<IFxObjectStyleSupport>(&documentStyle);
    const bool tellAfterwards = host && host->BeforeStyleAssignment(documentStyle, libraryStyle);
    KQxStyleUtil::OverwriteStyle(documentStyle, libraryStyle);
    if (tellAfterwards)
        host->AfterStyleAssignment(documentStyle);
}

bool IsToBePurged(const FWxStyle& style, KQxLocalStylesManager::PurgeType type)
{
    using PurgeType = KQxLocalStylesManager::PurgeType;
    const FWxStyle::PurgeStatus status = style.GetPurgeStatus({});
    return (type == PurgeType::kEqualToLibrary && status == FWxStyle::PurgeStatus::kEqualToLibrary) ||
           (type == PurgeType::kAllUnused && status != FWxStyle::PurgeStatus::kNotPurgeable);
}

std::wstring UpdateLibraryId(const std::string& collectionName, const FWxStyle& style,
                             KQxLocalStylesManager::VeltrinBasedStypeUpdateOption option)
{
    using enum KQxLocalStylesManager::VeltrinBasedStypeUpdateOption;
    if (option == kFromActiveLibrary)
        return StyleAssetLibraries::IdAtActivePath(collectionName);
    if (option == kFromOwnLibrary && KQxStylesManager::StyleFromVeltrinLibrary(collectionName))
        return style.GetVeltrinLibraryId();
    return {};
}

} // namespace

KQxLocalStylesManager::~KQxLocalStylesManager()
{
    // Styles give back their uses as they go, for which the manager must still be whole.
    DeleteAllCollections();
    for (const auto& [segmentGuid, record] : m_outgoingRefs)
        DMe::Delete(record.GetTarget());
    DMe::Delete(m_blobReader);
}

KQxLocalStylesManager* KQxLocalStylesManager::Of(const DMeDatabase* database)
{
    const auto* host = DMe::InterfaceOf<IFxStyles>(database);
    return host ? host->GetStylesManager() : nullptr;
}

FWxStylesCollection* KQxLocalStylesManager::GetStylesCollection(const std::string& name,
                                                                const std::wstring& libraryId) const
{
    return GetLocalStylesCollection(name, libraryId, true);
}

FWxStylesCollection* KQxLocalStylesManager::GetLocalStylesCollection(const std::string& name,
                                                                     const std::wstring& libraryId, bool create) const
{
    if (create)
        KQxGlobalStylesManager::GetInstance().GetStylesCollection(name, libraryId);
    FWxStylesCollection* collection = KQxStylesManager::GetStylesCollection(name, {});
    return collection || !create ? collection : CreateCollection(name, const_cast<KQxLocalStylesManager*>(this), {});
}

void KQxLocalStylesManager::CopyStyle(const FWxStyleRefs& styles)
{
    for (const DMeRef<FWxStyle>& style : styles)
        CopyStyle(style);
}

DMeRef<FWxStyle> KQxLocalStylesManager::CopyStyle(const DMeRef<FWxStyle>& style)
{
    if (!style.HasTarget() || style->IsCached())
        return style;

    const FWxStylesCollection* collection = GetStylesCollection(style->GetInternalStylesCollectionName(), {});
    const DMeRef<FWxStyle> existing = collection->GetStyleByName(style->GetStyleName(), kDocumentOnly);
    if (!existing.IsSet())
        return style->GetStyleName().empty() ? style : CloneIntoDocument(*style, *collection);
    if (KQxStyleUtil::IsDeepStyle(existing->GetStyleName()))
        OverwriteWithNotice(*existing, *style);
    return existing;
}

DMeRef<FWxStyle> KQxLocalStylesManager::CloneIntoDocument(const FWxStyle& style, const FWxStylesCollection& collection)
{
    DMeCloneCommander commander;
    commander.Add(&style);
    commander.MapSegment(style.GetSegment(), collection.GetSegment() ? collection.GetSegment() : GetSegment());

    const auto* host = DMe::InterfaceOf<IFxDocSegment>(this);
    DMeSegment* documentLayers = host ? host->GetSegment(IFxDocSegment::SegmentKind::kStyles) : nullptr;
    if (const DMeSegment* sharedLayers = KQxStyleUtil::LayersTransientSegment(false); sharedLayers && documentLayers)
        commander.MapSegment(sharedLayers, documentLayers);

    commander.CloneObjects(DMeCloneCommander::ECloneAddLock::kNone, DMeCloneCommander::ECloneAddLock::kDocument);
    return commander.CloneOf(&style);
}

bool KQxLocalStylesManager::GetMigratedStyleName(std::wstring& name, const std::string& collectionName,
                                                 EKQxStyleFilter filter)
{
    const auto migrates = [&](FWxStylesCollection* collection) {
        std::wstring result;
        if (!collection->GetMigratedStyleName(name, result, filter) || result == name)
            return false;
        name = std::move(result);
        return true;
    };
    if (name.empty())
        return false;
    if (collectionName.empty())
        return std::ranges::any_of(GetAllCollections(), migrates);
    return migrates(GetStylesCollection(collectionName, {}));
}

void KQxLocalStylesManager::UpdateStyles(DMeVector<FWxStyle*>& updated, bool setAutomaticPurge,
                                         VeltrinBasedStypeUpdateOption option)
{
    for (const FWxStylesCollection* collection : GetAllCollections())
    {
        const std::string& name = collection->GetInternalName();
        bool isAssetLibraryOpen = false;
        for (const DMeRef<FWxStyle>& style : StylesOf(*collection))
        {
            if (!style.HasTarget())
                continue;
            if (setAutomaticPurge)
                style->SetPurgePolicy(FWxStyle::PurgePolicy::kAutomatic);
            const std::wstring libraryId = UpdateLibraryId(name, *style, option);
            if (!isAssetLibraryOpen && !libraryId.empty())
                isAssetLibraryOpen = StyleAssetLibraries::OpenWithSystemMaterials(libraryId);

            const DMeRef<FWxStyle> source = collection->GetStyleByName(style->GetStyleName(), libraryId, kLibraryOnly);
            if (source.IsSet() && *style != *source)
            {
                KQxStyleUtil::OverwriteStyle(*style, *source);
                updated.push_back(style.GetTarget());
            }
        }
    }
}

bool KQxLocalStylesManager::CanPurgeStyles() const
{
    if (const UFRxRep* rep = UFRx::RepOf(this); rep && rep->IsFactoryRep())
        return false;
    const auto* host = DMe::InterfaceOf<IFxStyles>(this);
    return !host || host->CanPurgeStyles();
}

bool KQxLocalStylesManager::PurgeStyles(PurgeType type, bool repeat, const FWxStyleRefs* keep, bool leaveAssetKinds)
{
    if (type == PurgeType::kEqualToLibrary && !CanPurgeStyles())
        return false;
    FWxStyleRefs sortedKeep = keep ? *keep : FWxStyleRefs();
    std::ranges::sort(sortedKeep);

    const bool deletedAny = PurgeOnce(type, sortedKeep, leaveAssetKinds);
    for (bool again = deletedAny && repeat; again;)
        again = PurgeOnce(type, sortedKeep, leaveAssetKinds);
    return deletedAny;
}

bool KQxLocalStylesManager::PurgeOnce(PurgeType type, const FWxStyleRefs& sortedKeep, bool leaveAssetKinds)
{
    bool deletedAny = false;
    for (const FWxStylesCollection* collection : GetAllCollections())
    {
        const std::string& name = collection->GetInternalName();
        if (!StyleHasXmlFile(name) && (leaveAssetKinds || !StyleFromVeltrinLibrary(name)))
            continue;
        for (const DMeRef<FWxStyle>& style : StylesOf(*collection))
        {
            if (style.HasTarget() && !std::ranges::binary_search(sortedKeep, style) && IsToBePurged(*style, type))
                deletedAny |= style->Delete();
        }
    }
    return deletedAny;
}

void KQxLocalStylesManager::HarvestStyles(const std::vector<std::string>& collectionNames)
{
    KQxGlobalStylesManager& library = KQxGlobalStylesManager::GetInstance();
    const auto* host = DMe::InterfaceOf<IFxStylesDocSupport>(GetSegment());
    for (const FWxStylesCollection* collection : GetAllCollections())
    {
        const std::string& name = collection->GetInternalName();
        if (!StyleHasXmlFile(name) || !HNx::Contains(collectionNames, name))
            continue;
        const FWxStylesCollection* target = library.GetStylesCollection(name, collection->GetVeltrinLibId());
        for (const DMeRef<FWxStyle>& style : StylesOf(*collection))
        {
            const bool isNew = style.HasTarget() && !target->FindOwnStyle(style->GetStyleName());
            if (std::wstring reason; isNew && host && host->CanHarvestStyle(*style, reason))
                library.CopyStyle(style);
        }
    }
    KQxGlobalStylesManager::SaveAllCollections();
}

void KQxLocalStylesManager::CleanAllStyleEdits()
{
    for (const FWxStylesCollection* collection : GetAllCollections())
    {
        for (FWxStyle* style : collection->GetOwnStyles())
            style->CleanStyleEdits();
    }
}

void KQxLocalStylesManager::CacheAllStylesInCollection(const std::string& collectionName)
{
    std::vector<FWxStylesCollection*> collections;
    GetAllCollections(collectionName, &collections);
    for (const FWxStylesCollection* collection : collections)
        CopyStyle(StylesOf(*collection, kDocumentFirst));
}

void KQxLocalStylesManager::SetSceneOptionsGroundPlane(double minor, int32_t major)
{
    m_scene.SetGroundPlaneMinor(minor);
    m_scene.SetGroundPlaneMajor(major);
}

void KQxLocalStylesManager::SetFrontAndUpViews(const KrGeVector3d& front, const KrGeVector3d& up)
{
    m_view.SetGlovikFrontVector(front);
    m_view.SetGlovikUpVector(up);
}

void KQxLocalStylesManager::SetFrontAndUpViewOverrides(const KrGeVector3d& front, const KrGeVector3d& up)
{
    m_view.SetGlovikOverrides(front, up);
}

void KQxLocalStylesManager::SetSystemDefaultFrontAndUpViews(const KrGeVector3d& front, const KrGeVector3d& up)
{
    KQxViewOrientation::SetSystemDefaultFrontAndUpViews(front, up);
}
