#pragma once

#include "platform/Export.h"

#include <cstddef>

/// The way to a selected thing through one of the host's hierarchies. The library only hands it on to filter items.
class KQ_API HNxHierPath
{
public:
    /// The number of levels above the thing.
    virtual size_t Depth() const = 0;

protected:
    HNxHierPath() = default;
    HNxHierPath(const HNxHierPath&) = default;
    HNxHierPath& operator=(const HNxHierPath&) = default;
    virtual ~HNxHierPath() = default;
};
