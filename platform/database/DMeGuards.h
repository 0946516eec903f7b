#pragma once

#include "platform/Export.h"
#include "platform/util/ScopeGuards.h"

#include <string>

/// While one lives, loading a segment on demand is refused, and the text is shown in the developer alert.
class KQ_API DMePreventSegmentLoad
{
public:
    explicit DMePreventSegmentLoad(std::wstring objection);

    /// The text of the innermost guard; null when there is none.
    static const std::wstring* Objection();

private:
    std::wstring m_objection;
    ScopedValue<const std::wstring*> m_innermost;
};

/// While one lives, a host in its API-only mode must not object to the objects that are reached.
class KQ_API DMePreventTessaroChecks
{
public:
    DMePreventTessaroChecks();

    static bool IsActive();

private:
    ScopedValue<bool> m_active;
};
