/*
 * Holds a point in space; subtracting gives the vector from the right operand to the left.
 */
#pragma once

#include "platform/geometry/KrGeVector3d.h"

struct KrGePoint3d
{
    static const KrGePoint3d kOrigin;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr KrGeVector3d operator-(const KrGePoint3d& other) const { return {x - other.x, y - other.y, z - other.z}; }

    /// Exact, without a tolerance.
    bool operator==(const KrGePoint3d&) const = default;
};

// Defined outside the struct because the type is still incomplete within its own body.
inline constexpr KrGePoint3d KrGePoint3d::kOrigin{};
