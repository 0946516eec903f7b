/*
 * Checks point equality within a tolerance, unit directions and the cross product against values
 * worked out by hand.
 */
#include "platform/geometry/KrGeLine.h"

#include <gtest/gtest.h>

TEST(Geometry, PointsAreEqualWithinADistanceNotWithinABox)
{
    const KrGeTol tolerance(1e-6, 1e-12);
    EXPECT_TRUE(KrGePoint2d().isEqualTo({0.9e-6, 0}, tolerance));
    // The distance is about 1.27e-6, beyond 1e-6, although either coordinate alone is within it.
    EXPECT_FALSE(KrGePoint2d().isEqualTo({0.9e-6, 0.9e-6}, tolerance));
    EXPECT_FALSE(KrGePoint2d().isEqualTo({0.9e-6, 0}));
}

TEST(Geometry, DirectionsHaveUnitLengthAndZeroStaysZero)
{
    EXPECT_EQ(KrGeLine2d({1, 1}, {3, -4}).direction(), (KrGeVector2d{0.6, -0.8}));
    // The square of 1e300 overflows a double.
    EXPECT_EQ(KrGeLine3d({}, {0, 0, 1e300}).direction(), (KrGeVector3d{0, 0, 1}));
    EXPECT_EQ(KrGeLine3d({}, {}).direction(), KrGeVector3d());
}

TEST(Geometry, CrossProductIsRightHanded)
{
    EXPECT_EQ((KrGeVector3d{1, 2, 3}).crossProduct({4, 5, 7}), (KrGeVector3d{-1, 5, -3}));
}
