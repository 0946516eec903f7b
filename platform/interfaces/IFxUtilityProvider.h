#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"
#include "platform/util/HNxGUID.h"

inline constexpr HNxGUID HNxGuidForNamingUtility("AF846605-22E5-11D5-A4C0-00C04F6B9531");

/// Hands out the host's utilities by their interface ids.
class KQ_API IFxUtilityProvider : public IUnknown
{
public:
    virtual HRESULT QueryUtility(const HNxGUID& id, ComPtr<IUnknown>& utility) = 0;
};

/// A further interface of a naming service that leads to the host's utilities.
class KQ_API IFxUtilitySource : public IUnknown
{
public:
    static constexpr HNxGUID kId{"527D0FF8-03F5-11D3-86CC-080009DB6864"};

    virtual HRESULT GetUtilityProvider(ComPtr<IFxUtilityProvider>& provider) = 0;
};
