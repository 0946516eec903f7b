#include "platform/database/DMeGuards.h"

#include <utility>

namespace
{

const std::wstring* g_objection = nullptr;
int g_suspendedChecks = 0;

} // namespace

DMePreventSegmentLoad::DMePreventSegmentLoad(std::wstring objection)
    : m_objection(std::move(objection)), m_enclosing(std::exchange(g_objection, &m_objection))
{}

DMePreventSegmentLoad::~DMePreventSegmentLoad()
{
    g_objection = m_enclosing;
}

const std::wstring* DMePreventSegmentLoad::Objection()
{
    return g_objection;
}

DMePreventTessaroChecks::DMePreventTessaroChecks()
{
    ++g_suspendedChecks;
}

DMePreventTessaroChecks::~DMePreventTessaroChecks()
{
    --g_suspendedChecks;
}

bool DMePreventTessaroChecks::IsActive()
{
    return g_suspendedChecks > 0;
}
