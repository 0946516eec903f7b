/*
 * Migrators enter a registry on construction and leave it on destruction, so that a load can find
 * them by the names that segment types list. The functions in DMe lead from a segment to the load
 * under way in its database, and from there to the context of a step.
 */
#include "platform/database/DMeSegmentMigrator.h"

#include "platform/database/DMeSegmentLoader.h"
#include "platform/util/InstanceRegistry.h"

DMeSegmentMigrator::DMeSegmentMigrator(std::wstring name) : m_name(std::move(name))
{
    InstanceRegistry<DMeSegmentMigrator>::Add(this);
}

DMeSegmentMigrator::~DMeSegmentMigrator()
{
    InstanceRegistry<DMeSegmentMigrator>::Remove(this);
}

DMeSegmentMigrator* DMeSegmentMigrator::Find(const std::wstring& name)
{
    return InstanceRegistry<DMeSegmentMigrator>::Find(name, &DMeSegmentMigrator::Name);
}

DMeSegmentMigrationContext* DMeSegmentMigrator::AllocateContext(DMeSegment* segment)
{
    return new (segment) DMeSegmentMigrationContextDMeRef;
}

DMeSegmentMigrationContext* DMe::SegmentMigrationContext(DMeSegment* segment, const DMeMetaType* meta, uint32_t step)
{
    // A segment without a database has no loader, so its objects get null here, as they do outside
    // a load.
    DMeSegmentLoader* loader = segment && meta ? DMeSegmentLoader::Of(segment->Database()) : nullptr;
    return loader ? loader->MigrationContext(*segment, *meta, step) : nullptr;
}

DMeSegmentMigrationContextDMeRef* DMe::SegmentMigrationContextDMeRef(DMeSegment* segment, const DMeMetaType* meta,
                                                                     uint32_t step)
{
    return dynamic_cast<DMeSegmentMigrationContextDMeRef*>(SegmentMigrationContext(segment, meta, step));
}
