/*
 * Checks which directions a view orientation reports for the home view and for the cube, and what
 * of it survives storing. The home view comes from the user's fixed camera, the floating camera or
 * the cube's front and up, depending on the flags and on which vectors are set. Loaded reads into
 * a view that is already filled, so whatever a load fails to reset shows up when the stored bytes
 * are compared.
 */
#include "kq/stylekinds/KQxViewOrientation.h"
#include "platform/database/DMeValueData.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/stylekinds/StoredSettings.h"

#include <gtest/gtest.h>

namespace
{

using View = KQxViewOrientation;
using Vector = KrGeVector3d;

constexpr Vector kX{1, 0, 0};
constexpr Vector kY{0, 1, 0};
constexpr Vector kZ{0, 0, 1};

Bytes StoredForm(uint16_t version, int32_t status, Vector front = kX, Vector up = kZ)
{
    StoredAs stored;
    StoreViewAs(stored, version, status, front, up);
    return StoreEmbedded(View(), stored);
}

// The eye is at (1, 2, 8) and the target at (1, 2, 3), so the unit vector back to the eye is kZ;
// up is kX.
void SetCamera(View& view, double focalDistance = 40)
{
    view.SetFixedCameraValues(kEye, kTarget, 20, 30, kX, focalDistance);
}

View Everything()
{
    View view;
    SetCamera(view);
    view.SetFloatingCameraDirectionVector({2, 2, 2});
    view.SetFloatingCameraUpVector(-kY);
    view.SetGlovikFrontVector(kX);
    view.SetGlovikUpVector(kZ);
    view.SetGlovikCompassAngle(0.5f);
    view.SetGlovikCompassOn(true);
    view.SetGlovikOverrides(-kX, -kZ);
    view.SetUseGlovikOverrides(true);
    view.SetPreferFloatingCamera(true);
    view.SetHomeViewSetByUser(true);
    view.SetDefaultDesignView(kTarget, kEye, 1, 2, kY);
    view.SetGlovikFrontUpSetByUser(true);
    return view;
}

View Loaded(const Bytes& stored)
{
    View view = Everything();
    LoadEmbedded(stored, view);
    return view;
}

std::pair<Vector, Vector> HomeOf(const View& view)
{
    return {view.GetViewDirectionVec(), view.GetViewDirectionUpVec()};
}

std::pair<Vector, Vector> CubeOf(const View& view)
{
    return {view.GetGlovikFrontVector(), view.GetGlovikUpVector()};
}

TEST(ViewOrientationTest, TheHomeViewIsTheUsersCameraOrElseFloatsOrElseFollowsTheCube)
{
    View view;
    SetCamera(view);
    view.SetFloatingCameraDirectionVector({0, 3, 0});
    // The floating camera still lacks its up vector, so the cube decides: front -kZ and up kY give
    // the corner direction (1, 1, 1).
    EXPECT_EQ(HomeOf(view), std::pair(Vector{1, 1, 1}, kY));
    view.SetFloatingCameraUpVector(kZ);
    EXPECT_EQ(HomeOf(view), std::pair(Vector{0, 3, 0}, kZ));
    view.SetHomeViewSetByUser(true);
    // The user's camera now wins, and its direction runs from the target to the eye.
    EXPECT_EQ(HomeOf(view), std::pair(kZ, kX));

    // Puts the user's camera aside although it is still set, so the floating one counts again.
    view.SetIsometricOverride(true);
    EXPECT_EQ(HomeOf(view), std::pair(Vector{0, 3, 0}, kZ));
    view.SetFloatingCameraDirectionVector({});
    view.SetGlovikUpVector({});
    EXPECT_EQ(HomeOf(view), std::pair(Vector(), Vector()));
}

TEST(ViewOrientationTest, ADegenerateCameraNeitherInitialisesNorUninitialises)
{
    View view;
    view.SetHomeViewSetByUser(true);
    // The eye equals the target here, and the up vector is zero in the next call; neither makes
    // the camera usable.
    view.SetFixedCameraValues(kEye, kEye, 1, 1, kY, 0);
    view.SetFixedCameraValues(kEye, kTarget, 1, 1, {}, 0);
    EXPECT_FALSE(view.CanUseFixedCamera());

    SetCamera(view);
    view.SetFixedCameraValues(kEye, kEye, 1, 1, kY, 0);
    // The camera stays in use but has taken the new values, so its direction is zero.
    EXPECT_EQ(HomeOf(view), std::pair(Vector(), kY));
}

TEST(ViewOrientationTest, OverridesCountOneByOneAndOnlyForTheCube)
{
    View view;
    // A zero vector counts as no override, so the front keeps its default even once overrides are
    // on.
    view.SetGlovikOverrides({}, kX);
    EXPECT_EQ(CubeOf(view), std::pair(-kZ, kY));
    view.SetUseGlovikOverrides(true);
    EXPECT_EQ(CubeOf(view), std::pair(-kZ, kX));
    EXPECT_EQ(HomeOf(view), HomeOf(View()));

    view.ResetGlovikOverrides();
    // Turning the overrides on again shows that the reset cleared the vectors too, not just the
    // switch.
    view.SetUseGlovikOverrides(true);
    EXPECT_EQ(CubeOf(view), std::pair(-kZ, kY));
}

TEST(ViewOrientationTest, ADefaultDesignViewHidesTheIsometricOverride)
{
    View view = Everything();
    KrGePoint3d eye, target;
    Vector up;
    double width = 0, height = 0;
    EXPECT_FALSE(View().GetDefaultDesignView(eye, target, width, height, up));
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(view.GetDefaultDesignView(eye, target, width, height, up));
    EXPECT_EQ(std::tuple(eye, target, width, height, up), std::tuple(kTarget, kEye, 1, 2, kY));

    // The isometric flag is set underneath, and shows again once the design view is cleared.
    EXPECT_FALSE(view.IsIsometricOverride());
    view.ClearDefaultDesignView();
    EXPECT_TRUE(view.IsIsometricOverride());
}

TEST(ViewOrientationTest, OverridesAndTheDefaultDesignViewDoNotSurviveStoring)
{
    const Bytes stored = StoreEmbedded(Everything());
    // Status 0x1EF is written, but 0x16F is what remains after loading: 0x80 is dropped.
    EXPECT_EQ(stored, StoredForm(2, 0x1EF));

    View loaded = Loaded(stored);
    EXPECT_EQ(StoreEmbedded(loaded), StoredForm(2, 0x16F));
    loaded.SetUseGlovikOverrides(true);
    // These are the cube's own vectors, not the overrides -kX and -kZ that Everything set.
    EXPECT_EQ(CubeOf(loaded), std::pair(kX, kZ));
    // 0x1FF adds to the saved status the 0x10 that it lacks, and the overrides stay off all the
    // same.
    EXPECT_FALSE(Loaded(StoredForm(2, 0x1FF)).GetUseGlovikOverrides());
}

TEST(ViewOrientationTest, Version0HasOnlyAnUninitialisedFixedCameraAndOneFlag)
{
    for (const bool isometric : {false, true})
    {
        View expected;
        SetCamera(expected, 0);
        // Has to follow SetCamera, which marks the camera as initialised, and to precede the
        // isometric flag, which it would clear.
        expected.ClearStatus();
        expected.ResetGlovik();
        expected.SetIsometricOverride(isometric);
        const View loaded = Loaded(StoredForm(0, isometric));
        EXPECT_EQ(StoreEmbedded(loaded), StoreEmbedded(expected));
        EXPECT_EQ(loaded.StatusFlagsOnSave(), isometric ? 36 : 4);
    }
}

TEST(ViewOrientationTest, Version1HasNoFocalDistanceAndOnlyUnitVectorsForTheCube)
{
    View expected = Everything();
    SetCamera(expected, 0);
    expected.ClearDefaultDesignView();
    EXPECT_EQ(StoreEmbedded(Loaded(StoredForm(1, 0x1FF))), StoreEmbedded(expected));

    // Version 1 accepts a length of 1.0009 as unit but replaces a vector of length 2 by its
    // default, each vector on its own. Version 2 takes both as they are.
    const Vector nearlyUnit{1.0009, 0, 0};
    const Vector tooLong{2, 0, 0};
    EXPECT_EQ(CubeOf(Loaded(StoredForm(1, 0, tooLong, nearlyUnit))), std::pair(-kZ, nearlyUnit));
    EXPECT_EQ(CubeOf(Loaded(StoredForm(1, 0, nearlyUnit, tooLong))), std::pair(nearlyUnit, kY));
    EXPECT_EQ(CubeOf(Loaded(StoredForm(2, 0, tooLong, nearlyUnit))), std::pair(tooLong, nearlyUnit));
}

TEST(ViewOrientationTest, ResetsAndLoadsUseTheSystemsFrontAndUp)
{
    View::SetSystemDefaultFrontAndUpViews(kY, -kX);
    // The system's vectors are static, so -kZ and kY are put back for later tests.
    const ScopeExit restore([] { View::SetSystemDefaultFrontAndUpViews(-kZ, kY); });
    // The zero front is replaced on loading by the system's, here kY, while the stored up is kept.
    EXPECT_EQ(CubeOf(Loaded(StoredForm(2, 0, {}, kZ))), std::pair(kY, kZ));

    View view = Everything();
    view.ResetGlovik();
    EXPECT_EQ(CubeOf(view), std::pair(kY, -kX));
    // The reset takes 0x100 out of the 0x1EF that Everything has and leaves the other flags.
    EXPECT_EQ(view.StatusFlagsOnSave(), 0xEF);

    view.SetToDefaults();
    EXPECT_EQ(StoreEmbedded(view), StoreEmbedded(View()));
    EXPECT_EQ(view.StatusFlagsOnSave(), 4);
}

} // namespace
