#pragma once

#include "platform/Export.h"
#include "platform/geometry/KrGeTol.h"

struct KQ_API KrGeVector3d
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    double length() const;
    bool isZeroLength(const KrGeTol& tolerance = KrGeContext::gTol) const;

    /// The vector of unit length in this direction. A vector of zero length comes back as it is.
    KrGeVector3d normal(const KrGeTol& tolerance = KrGeContext::gTol) const;

    KrGeVector3d crossProduct(const KrGeVector3d& other) const;

    constexpr KrGeVector3d operator-() const { return {-x, -y, -z}; }
    constexpr KrGeVector3d operator+(const KrGeVector3d& other) const
    {
        return {x + other.x, y + other.y, z + other.z};
    }

    /// Exact, without a tolerance.
    bool operator==(const KrGeVector3d&) const = default;
};
