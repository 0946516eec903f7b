/*
 * Measures, normalizes and crosses space vectors.
 */
#include "platform/geometry/KrGeVector3d.h"

#include <cmath>

double KrGeVector3d::length() const
{
    return std::hypot(x, y, z);
}

bool KrGeVector3d::isZeroLength(const KrGeTol& tolerance) const
{
    return length() <= tolerance.equalVector();
}

KrGeVector3d KrGeVector3d::normal(const KrGeTol& tolerance) const
{
    // Keeps the division below from a zero length.
    if (isZeroLength(tolerance))
        return *this;
    const double size = length();
    return {x / size, y / size, z / size};
}

KrGeVector3d KrGeVector3d::crossProduct(const KrGeVector3d& other) const
{
    // Right-handed: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the operands negates
    // it.
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}
