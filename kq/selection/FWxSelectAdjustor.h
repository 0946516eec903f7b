#pragma once

#include "kq/selection/FWxSelectionSet.h"

/// The base of the host's corrections to what the user has picked. The library never calls one.
class KQ_API FWxSelectAdjustor
{
public:
    FWxSelectAdjustor() = default;
    FWxSelectAdjustor(const FWxSelectAdjustor&) = default;
    FWxSelectAdjustor& operator=(const FWxSelectAdjustor&) = default;
    virtual ~FWxSelectAdjustor() = default;

    virtual void Adjust(const SmartPtr<FWxSelectionSet>& picked) = 0;
};
