#pragma once

#include "platform/Export.h"

/// Lets a host follow the use of naming contexts. The controller that was made last is the one of the process, until
/// any controller is destroyed, even a copy.
class KQ_API ATxNamingMatchingCacheController
{
public:
    virtual ~ATxNamingMatchingCacheController();

    /// Null when there is none.
    static ATxNamingMatchingCacheController* GetCacheController();

    /// For the host's own use; the library never calls it.
    virtual void Reset() = 0;

    /// Bracket each operation that uses a naming context.
    /// @{
    virtual void BeginUse() = 0;
    virtual void EndUse() = 0;
    /// @}

protected:
    ATxNamingMatchingCacheController();

    /// A copy does not become the controller.
    ATxNamingMatchingCacheController(const ATxNamingMatchingCacheController&) = default;
    ATxNamingMatchingCacheController& operator=(const ATxNamingMatchingCacheController&) = default;

private:
    static ATxNamingMatchingCacheController* g_ATxCacheController;
};
