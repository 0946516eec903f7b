#include "platform/database/DMeSegmentType.h"

#include "platform/util/InstanceRegistry.h"

DMeSegmentType::DMeSegmentType(std::wstring name, uint16_t version, Collector collector)
    : m_name(std::move(name)), m_version(version), m_collector(collector)
{
    InstanceRegistry<DMeSegmentType>::Add(this);
}

DMeSegmentType::~DMeSegmentType()
{
    InstanceRegistry<DMeSegmentType>::Remove(this);
}

const DMeSegmentType* DMeSegmentType::Find(const std::wstring& name)
{
    return InstanceRegistry<DMeSegmentType>::Find(name, &DMeSegmentType::Name);
}

bool DMeSegmentType::AddMigrationStep(MigrationStep step)
{
    if (!m_isCompleted)
        m_steps.push_back(std::move(step));
    return !m_isCompleted;
}
