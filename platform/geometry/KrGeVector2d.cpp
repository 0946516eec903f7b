/*
 * Measures and normalizes plane vectors; a length within the vector tolerance counts as zero.
 */
#include "platform/geometry/KrGeVector2d.h"

#include <cmath>

double KrGeVector2d::length() const
{
    return std::hypot(x, y);
}

bool KrGeVector2d::isZeroLength(const KrGeTol& tolerance) const
{
    return length() <= tolerance.equalVector();
}

KrGeVector2d KrGeVector2d::normal(const KrGeTol& tolerance) const
{
    // Dividing a zero vector by its length would give NaN.
    if (isZeroLength(tolerance))
        return *this;
    const double size = length();
    return {x / size, y / size};
}
