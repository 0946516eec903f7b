#include "platform/database/DMeSegmentMigrator.h"

#include "platform/database/DMeRegistry.h"
#include "platform/database/DMeSegmentLoader.h"

using Registry = DMeRegistry<DMeSegmentMigrator>;

DMeSegmentMigrator::DMeSegmentMigrator(std::wstring name) : m_name(std::move(name))
{
    Registry::Add(this);
}

DMeSegmentMigrator::~DMeSegmentMigrator()
{
    Registry::Remove(this);
}

DMeSegmentMigrator* DMeSegmentMigrator::Find(const std::wstring& name)
{
    return Registry::Find(name, &DMeSegmentMigrator::Name);
}

DMeSegmentMigrationContext* DMeSegmentMigrator::AllocateContext(DMeSegment* segment)
{
    return new (segment) DMeSegmentMigrationContextDMeRef;
}

DMeSegmentMigrationContext* DMe::SegmentMigrationContext(DMeSegment* segment, const DMeMetaType* meta, uint32_t step)
{
    DMeSegmentLoader* loader = segment && meta ? DMeSegmentLoader::Of(segment->Database()) : nullptr;
    return loader ? loader->MigrationContext(*segment, *meta, step) : nullptr;
}

DMeSegmentMigrationContextDMeRef* DMe::SegmentMigrationContextDMeRef(DMeSegment* segment, const DMeMetaType* meta,
                                                                     uint32_t step)
{
    return dynamic_cast<DMeSegmentMigrationContextDMeRef*>(SegmentMigrationContext(segment, meta, step));
}
