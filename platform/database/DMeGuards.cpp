/*
 * Two scoped guards publish file-wide state that the static accessors read back.
 */
#include "platform/database/DMeGuards.h"

#include <utility>

namespace
{

const std::wstring* g_objection = nullptr;
bool g_checksPrevented = false;

} // namespace

// The published pointer leads to this guard's own member, so the text must not be used after the
// guard ends.
DMePreventSegmentLoad::DMePreventSegmentLoad(std::wstring objection)
    : m_objection(std::move(objection)), m_innermost(g_objection, &m_objection)
{}

const std::wstring* DMePreventSegmentLoad::Objection()
{
    return g_objection;
}

DMePreventTessaroChecks::DMePreventTessaroChecks() : m_active(g_checksPrevented, true) {}

bool DMePreventTessaroChecks::IsActive()
{
    return g_checksPrevented;
}
