/*
 * Keeps a view's fixed camera, floating camera, front and up vectors and default design view, with
 * flags that tell which are ready. The view direction comes from the fixed camera when
 * CanUseFixedCamera allows it, else from the floating camera, and failing that from the stored
 * front and up vectors. Setters of direction pairs recompute their flag after each change, so a
 * pair counts once both vectors fit together. The system defaults are shared by the process and
 * are copied into an object when it is reset.
 */
#include "kq/stylekinds/KQxViewOrientation.h"

// Null until SetSystemDefaultFrontAndUpViews is called; until then the getters return their
// built-in vectors.
const KrGeVector3d* KQxViewOrientation::c_pSystemDefaultFrontView = nullptr;
const KrGeVector3d* KQxViewOrientation::c_pSystemDefaultUpView = nullptr;

KQxViewOrientation::KQxViewOrientation()
{
    ResetGlovik();
}

KQxViewOrientation::KQxViewOrientation(const DMeStream*)
{
    m_camera.eye = {};
    m_camera.up = {};
    // Copied after eye and up are cleared, so the design view starts with the same cleared values.
    m_defaultDesignView = m_camera;
}

void KQxViewOrientation::SetToDefaults()
{
    KQxViewOrientation defaults;
    defaults.m_auxData = m_auxData;
    *this = std::move(defaults);
}

void KQxViewOrientation::GetRangeDefaults(double& first, double& second, double& third)
{
    first = 1.0;
    second = -1.0;
    third = 1.0;
}

void KQxViewOrientation::GetFixedCameraValues(KrGePoint3d& eye, KrGePoint3d& target, double& width, double& height,
                                              KrGeVector3d& up, double& focalDistance) const
{
    // The order in the tie must match the order in which Values() lists the camera's parts. The
    // values are handed out even if the camera was never initialised.
    std::tie(eye, target, width, height, up) = m_camera.Values();
    focalDistance = m_focalDistance;
}

void KQxViewOrientation::SetFixedCameraValues(const KrGePoint3d& eye, const KrGePoint3d& target, const double& width,
                                              const double& height, const KrGeVector3d& up, double focalDistance)
{
    m_camera = {eye, target, width, height, up};
    m_focalDistance = focalDistance;
    if (_CheckCameraWellFormed())
        Set(kFixedCameraInitialized, true);
}

bool KQxViewOrientation::_CheckCameraWellFormed() const
{
    return Orientation{m_camera.target - m_camera.eye, m_camera.up}.IsUsable();
}

bool KQxViewOrientation::CanUseFixedCamera() const
{
    // An initialised camera is not enough: the user must have set the home view, and the floating
    // camera must not be preferred.
    return !GetPreferFloatingCamera() && GetHomeViewSetByUser() && IsFixedCameraInitialized();
}

KrGeVector3d KQxViewOrientation::GetFloatingCameraDirectionVector() const
{
    if (IsFloatingCameraInitialized())
        return m_floating.direction;
    if (!IsGlovikFrontUpInitialized())
        return {};
    const KrGeVector3d back = -m_glovik.direction;
    // With front (0, 0, -1) and up (0, 1, 0), back is (0, 0, 1) and up x back is (1, 0, 0), so the
    // sum is (1, 1, 1), a view from a corner. The result is not normalised.
    return back + m_glovik.up.crossProduct(back) + m_glovik.up;
}

void KQxViewOrientation::SetFloatingCameraDirectionVector(KrGeVector3d direction)
{
    m_floating.direction = direction;
    // Judges the pair, so the flag may stay false until the up vector is set as well; the getters
    // use their fallback meanwhile.
    Set(kFloatingCameraInitialized, m_floating.IsUsable());
}

KrGeVector3d KQxViewOrientation::GetFloatingCameraUpVector() const
{
    if (IsFloatingCameraInitialized())
        return m_floating.up;
    return IsGlovikFrontUpInitialized() ? m_glovik.up : KrGeVector3d();
}

void KQxViewOrientation::SetFloatingCameraUpVector(KrGeVector3d up)
{
    m_floating.up = up;
    Set(kFloatingCameraInitialized, m_floating.IsUsable());
}

KrGeVector3d KQxViewOrientation::GetViewDirectionVec() const
{
    // Points from the target back to the eye: eye (0, 0, 10) and target (0, 0, 0) give (0, 0, 1).
    // Only the fixed camera's direction is normalised here.
    return CanUseFixedCamera() ? (m_camera.eye - m_camera.target).normal() : GetFloatingCameraDirectionVector();
}

KrGeVector3d KQxViewOrientation::GetViewDirectionUpVec() const
{
    return CanUseFixedCamera() ? m_camera.up : GetFloatingCameraUpVector();
}

KrGeVector3d KQxViewOrientation::GetGlovikFrontVector() const
{
    // Front and up are tested separately, so a zero vector in the override leaves that one at its
    // stored value.
    const bool isOverridden = GetUseGlovikOverrides() && !m_glovikOverride.direction.isZeroLength();
    return isOverridden ? m_glovikOverride.direction : m_glovik.direction;
}

void KQxViewOrientation::SetGlovikFrontVector(const KrGeVector3d& front)
{
    m_glovik.direction = front;
    Set(kGlovikInitialized, m_glovik.IsUsable());
}

KrGeVector3d KQxViewOrientation::GetGlovikUpVector() const
{
    const bool isOverridden = GetUseGlovikOverrides() && !m_glovikOverride.up.isZeroLength();
    return isOverridden ? m_glovikOverride.up : m_glovik.up;
}

void KQxViewOrientation::SetGlovikUpVector(const KrGeVector3d& up)
{
    m_glovik.up = up;
    Set(kGlovikInitialized, m_glovik.IsUsable());
}

void KQxViewOrientation::SetGlovikOverrides(const KrGeVector3d& front, const KrGeVector3d& up)
{
    // Has no effect on the getters until SetUseGlovikOverrides(true) is called.
    m_glovikOverride = {front, up};
}

void KQxViewOrientation::ResetGlovikOverrides()
{
    SetUseGlovikOverrides(false);
    m_glovikOverride = {};
}

void KQxViewOrientation::ResetGlovik()
{
    // Goes through the setters so that the initialised flag is recomputed.
    SetGlovikFrontVector(GetSystemDefaultFrontView());
    SetGlovikUpVector(GetSystemDefaultUpView());
    ResetGlovikOverrides();
    SetGlovikFrontUpSetByUser(false);
}

void KQxViewOrientation::GlovikPostLoad()
{
    ResetGlovikOverrides();
    // Fills in just the vectors that are missing after a load; one that was read stays.
    if (m_glovik.direction.isZeroLength())
        SetGlovikFrontVector(GetSystemDefaultFrontView());
    if (m_glovik.up.isZeroLength())
        SetGlovikUpVector(GetSystemDefaultUpView());
}

void KQxViewOrientation::SetSystemDefaultFrontAndUpViews(const KrGeVector3d& front, const KrGeVector3d& up)
{
    // Static, because the class keeps pointers into it after this call returns.
    static Orientation systemDefault;
    systemDefault = {front, up};
    c_pSystemDefaultFrontView = &systemDefault.direction;
    c_pSystemDefaultUpView = &systemDefault.up;
}

KrGeVector3d KQxViewOrientation::GetSystemDefaultFrontView()
{
    return c_pSystemDefaultFrontView ? *c_pSystemDefaultFrontView : KrGeVector3d{0.0, 0.0, -1.0};
}

KrGeVector3d KQxViewOrientation::GetSystemDefaultUpView()
{
    return c_pSystemDefaultUpView ? *c_pSystemDefaultUpView : KrGeVector3d{0.0, 1.0, 0.0};
}

void KQxViewOrientation::SetDefaultDesignView(const KrGePoint3d& eye, const KrGePoint3d& target, const double& width,
                                              const double& height, const KrGeVector3d& up)
{
    m_defaultDesignView = {eye, target, width, height, up};
    // Set without checking the camera, unlike the fixed one.
    Set(kDefaultDesignViewSet, true);
}

bool KQxViewOrientation::GetDefaultDesignView(KrGePoint3d& eye, KrGePoint3d& target, double& width, double& height,
                                              KrGeVector3d& up) const
{
    // When no view is set, the caller's variables are left untouched.
    if (DefaultDesignViewSet())
        std::tie(eye, target, width, height, up) = m_defaultDesignView.Values();
    return DefaultDesignViewSet();
}

void KQxViewOrientation::_InitDDV()
{
    m_defaultDesignView = {};
    ClearDefaultDesignView();
}
