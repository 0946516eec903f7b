/*
 * Repairs or removes styles while stored segments are migrated. The orphan migrator deletes unused
 * styles without a collection until a pass finds no more, then attaches the survivors to
 * collections. The other migrator deletes the objects it is given.
 */
#include "kq/styles/KQxStyleMigrators.h"

#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxLocalStylesManager.h"

#include <algorithm>

namespace
{

using Styles = DMeVector<DMeRef<FWxStyle>>;

/// @return whether any was deleted, which may have freed others.
bool DeleteUnusedOrphans(const Styles& styles)
{
    bool deletedAny = false;
    for (const DMeRef<FWxStyle>& style : styles)
    {
        // References stay in the list after their style is deleted, so the target is checked on
        // each pass. Default styles are kept even when unused.
        if (style.HasTarget() && !style->GetOwningCollection().HasTarget() && style->GetUseCount() == 0 &&
            !style->IsDefault())
        {
            deletedAny |= style->Delete();
        }
    }
    return deletedAny;
}

void Reattach(FWxStyle& style, const KQxLocalStylesManager* manager)
{
    FWxStylesCollection* collection = style.GetOwningCollection().GetTarget();
    if (!collection && manager)
        collection = manager->GetStylesCollection(style.GetInternalStylesCollectionName(), {});

    // A collection that holds the style already only claims it.
    if (collection)
        collection->AddStyleUnique(&style);
}

} // namespace

void KQxOrphanStylesMigrator::Migrate(DMeSegmentMigrationContext& context)
{
    Styles& styles = static_cast<KQxOrphanStylesMigrationContext&>(context).Styles();
    // Must come before the sort, which reads the use count through each reference.
    std::erase_if(styles, [](const DMeRef<FWxStyle>& style) { return !style.HasTarget(); });
    std::ranges::stable_sort(styles, {}, [](const DMeRef<FWxStyle>& style) { return style->GetUseCount(); });
    // If A uses B and deleting A brings B to 0, B can go too, in this pass or the next.
    while (DeleteUnusedOrphans(styles))
        continue;

    const KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(DMe::DatabaseOf(&context));
    for (const DMeRef<FWxStyle>& style : styles)
    {
        if (style.HasTarget())
            Reattach(*style, manager);
    }
}

DMeSegmentMigrationContext* KQxOrphanStylesMigrator::AllocateContext(DMeSegment* segment)
{
    return new (segment) KQxOrphanStylesMigrationContext;
}

void KQxBadStylesInDCSegmentMigrator::Migrate(DMeSegmentMigrationContext& context)
{
    const auto& objects = static_cast<DMeSegmentMigrationContextDMeRef&>(context);
    for (size_t i = 0; i < objects.Objects(); ++i)
    {
        // The style leaves its collection before it is deleted. Objects that are not styles skip
        // this step but are deleted as well.
        if (auto* style = dynamic_cast<FWxStyle*>(objects.Object(i).GetTarget()))
            style->LeaveOwningCollection();
        DMe::Delete(objects.Object(i).GetTarget());
    }
}
