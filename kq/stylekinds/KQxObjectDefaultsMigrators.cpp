/*
 * Holds entries back per segment until that segment's migration step deletes them, and in a
 * separate step passes each restored style to the repair of its table entries.
 */
#include "kq/stylekinds/KQxObjectDefaultsMigrators.h"

#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/stylekinds/ObjectDefaultsHistory.h"
#include "platform/database/DMeMetaType.h"

void KQxRemoveObsoleteDefaultsEntryContext::Enlist(DMeSegment* segment, KQxObjectDefaultsStyleEntry* entry)
{
    DMeSegmentMigrationContext* context = DMe::SegmentMigrationContext(segment, _GetMeta<KQxObjectDefaultsStyle>(),
                                                                       KQxRemoveObsoleteDefaultsEntryMigrator::kStep);
    if (auto* removals = dynamic_cast<KQxRemoveObsoleteDefaultsEntryContext*>(context))
        removals->m_entries.push_back(entry);
}

void KQxRemoveObsoleteDefaultsEntryMigrator::Migrate(DMeSegmentMigrationContext& context)
{
    // Taking the entries empties the context before the first deletion, so a second run on the
    // same context finds nothing and deletes no entry twice.
    for (const auto* entry : dynamic_cast<KQxRemoveObsoleteDefaultsEntryContext&>(context).TakeEntries())
        DMe::Delete(entry);
}

DMeSegmentMigrationContext* KQxRemoveObsoleteDefaultsEntryMigrator::AllocateContext(DMeSegment* segment)
{
    return new (segment) KQxRemoveObsoleteDefaultsEntryContext;
}

void KQxChangeObjectDefaultStyleEntryMigrator::Migrate(DMeSegmentMigrationContext& context)
{
    const auto& styles = dynamic_cast<DMeSegmentMigrationContextDMeRef&>(context);
    for (size_t i = 0; i < styles.Objects(); ++i)
    {
        // The context may list references that yield no object defaults style; these are passed
        // over, because the repair needs an object to work on.
        if (const auto style = styles.Object(i).As<KQxObjectDefaultsStyle>(); style.HasTarget())
            ObjectDefaultsHistory::RepairTableEntries(*style);
    }
}
