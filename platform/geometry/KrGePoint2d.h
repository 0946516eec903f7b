#pragma once

#include "platform/geometry/KrGeVector2d.h"

struct KrGePoint2d
{
    double x = 0.0;
    double y = 0.0;

    /// Whether the distance between the points is within the equal-point tolerance.
    bool isEqualTo(const KrGePoint2d& other, const KrGeTol& tolerance = KrGeContext::gTol) const
    {
        return (*this - other).length() <= tolerance.equalPoint();
    }

    constexpr KrGeVector2d operator-(const KrGePoint2d& other) const { return {x - other.x, y - other.y}; }

    /// Exact, without a tolerance.
    bool operator==(const KrGePoint2d&) const = default;
};
