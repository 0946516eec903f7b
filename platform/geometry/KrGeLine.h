#pragma once

#include "platform/geometry/KrGePoint2d.h"
#include "platform/geometry/KrGePoint3d.h"

/// An unbounded line through a point; the x axis by default.
template <class Point, class Vector>
class KrGeLine
{
public:
    KrGeLine() = default;
    KrGeLine(const Point& point, const Vector& direction) { set(point, direction); }

    void set(const Point& point, const Vector& direction)
    {
        m_point = point;
        m_direction = direction.normal();
    }

    const Point& pointOnLine() const { return m_point; }

    /// Of unit length, unless the line was given a direction of zero length.
    const Vector& direction() const { return m_direction; }

private:
    Point m_point;
    Vector m_direction{1.0};
};

using KrGeLine2d = KrGeLine<KrGePoint2d, KrGeVector2d>;
using KrGeLine3d = KrGeLine<KrGePoint3d, KrGeVector3d>;
