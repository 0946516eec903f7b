#pragma once

#include "platform/Export.h"
#include "platform/geometry/KrGeTol.h"

struct KQ_API KrGeVector2d
{
    double x = 0.0;
    double y = 0.0;

    double length() const;
    bool isZeroLength(const KrGeTol& tolerance = KrGeContext::gTol) const;

    /// The vector of unit length in this direction. A vector of zero length comes back as it is.
    KrGeVector2d normal(const KrGeTol& tolerance = KrGeContext::gTol) const;

    /// Exact, without a tolerance.
    bool operator==(const KrGeVector2d&) const = default;
};
