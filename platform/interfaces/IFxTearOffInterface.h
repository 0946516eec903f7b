#pragma once

#include "platform/Export.h"

/// The base of the interfaces that are made for one caller, who deletes them.
class KQ_API IFxTearOffInterface
{
public:
    virtual ~IFxTearOffInterface() = default;
};
