#pragma once

#include "platform/Export.h"
#include "platform/util/ScopeGuards.h"

#include <string_view>

/// While one lives, `UFRxRep::OpenDatabase` opens a database without raising the developer alert.
class KQ_API UFRxSuppressLoadAssertion
{
public:
    /// @param reason a label for diagnostics. It must not be empty, and must outlive the guard.
    explicit UFRxSuppressLoadAssertion(std::wstring_view reason);

    /// The label of the innermost guard; empty when there is none.
    static std::wstring_view Reason();

private:
    ScopedValue<std::wstring_view> m_reason;
};
