#include "platform/database/DMeSegmentType.h"

#include "platform/database/DMeRegistry.h"

using Registry = DMeRegistry<DMeSegmentType>;

DMeSegmentType::DMeSegmentType(std::wstring name, uint16_t version, Collector collector)
    : m_name(std::move(name)), m_version(version), m_collector(collector)
{
    Registry::Add(this);
}

DMeSegmentType::~DMeSegmentType()
{
    Registry::Remove(this);
}

const DMeSegmentType* DMeSegmentType::Find(const std::wstring& name)
{
    return Registry::Find(name, &DMeSegmentType::Name);
}

bool DMeSegmentType::AddMigrationStep(MigrationStep step)
{
    if (!m_isCompleted)
        m_steps.push_back(std::move(step));
    return !m_isCompleted;
}
