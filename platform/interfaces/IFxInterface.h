#pragma once

#include "platform/Export.h"
#include "platform/util/HNxGUID.h"

/// The base of the services that are found in an interface set. Each declares its id as
/// `static constexpr const HNxGUID& kId`.
class KQ_API IFxInterface
{
public:
    virtual ~IFxInterface() = default;
};

/// The base of the services of which a process has one.
class KQ_API IFxStaticInterface : public IFxInterface
{};
