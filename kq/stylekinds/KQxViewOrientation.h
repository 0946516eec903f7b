#pragma once

#include "kq/stylekinds/KQxAuxDataHolder.h"
#include "platform/geometry/KrGePoint3d.h"

#include <cstdint>
#include <tuple>

class DMeMetaType;
class DMeStream;

/// A document's home view, as a fixed and a floating camera, and the orientation of its navigation cube ("Glovik").
/// Setters take any value; those that are not usable only leave their part uninitialised.
class KQ_API KQxViewOrientation : public KQxAuxDataHolder
{
public:
    KQxViewOrientation();
    explicit KQxViewOrientation(const DMeStream*);

    void SetToDefaults();

    static constexpr double GetDefaultViewWidth() { return 10.0; }
    static constexpr double GetDefaultViewHeight() { return 5.0; }
    static void GetRangeDefaults(double& first, double& second, double& third);

    /// @name The fixed camera
    /// @{
    const KrGePoint3d& GetCameraPoint() const { return m_camera.eye; }
    const KrGePoint3d& GetCameraTarget() const { return m_camera.target; }
    KrGeVector3d GetCameraUpVector() const { return m_camera.up; }
    KrGeVector3d GetUpVector() const { return GetCameraUpVector(); }
    double GetWidth() const { return m_camera.width; }
    double GetHeight() const { return m_camera.height; }
    double GetFocalDistance() const { return m_focalDistance; }
    void GetFixedCameraValues(KrGePoint3d& eye, KrGePoint3d& target, double& width, double& height, KrGeVector3d& up,
                              double& focalDistance) const;

    /// A camera that was once initialised stays so, even when these values are degenerate.
    void SetFixedCameraValues(const KrGePoint3d& eye, const KrGePoint3d& target, const double& width,
                              const double& height, const KrGeVector3d& up, double focalDistance);
    bool IsFixedCameraInitialized() const { return Has(kFixedCameraInitialized); }

    /// Whether the fixed camera is the home view: initialised, set by the user and not overridden.
    bool CanUseFixedCamera() const;
    /// @}

    /// @name The floating camera
    /// Until both vectors are set, it looks from a corner of the navigation cube. The direction is not normalised.
    /// @{
    KrGeVector3d GetFloatingCameraDirectionVector() const;
    void SetFloatingCameraDirectionVector(KrGeVector3d direction);
    KrGeVector3d GetFloatingCameraUpVector() const;
    void SetFloatingCameraUpVector(KrGeVector3d up);
    bool IsFloatingCameraInitialized() const { return Has(kFloatingCameraInitialized); }
    /// @}

    /// @name The home view
    /// @{

    /// From the target towards the eye, of the fixed camera if that can be used and else of the floating one.
    KrGeVector3d GetViewDirectionVec() const;
    KrGeVector3d GetViewDirectionUpVec() const;
    bool GetHomeViewSetByUser() const { return Has(kHomeViewSetByUser); }
    void SetHomeViewSetByUser(bool setByUser) { Set(kHomeViewSetByUser, setByUser); }
    bool GetPreferFloatingCamera() const { return Has(kPreferFloatingCamera); }
    void SetPreferFloatingCamera(bool prefer) { Set(kPreferFloatingCamera, prefer); }

    /// False while a default design view is set.
    bool IsIsometricOverride() const { return GetPreferFloatingCamera() && !DefaultDesignViewSet(); }
    void SetIsometricOverride(bool isometric) { SetPreferFloatingCamera(isometric); }
    /// @}

    /// @name The navigation cube
    /// While the overrides are in use, the getters answer each one that is not of zero length. They are not stored.
    /// @{
    KrGeVector3d GetGlovikFrontVector() const;
    void SetGlovikFrontVector(const KrGeVector3d& front);
    KrGeVector3d GetGlovikUpVector() const;
    void SetGlovikUpVector(const KrGeVector3d& up);
    bool IsGlovikFrontUpInitialized() const { return Has(kGlovikInitialized); }
    bool GetGlovikFrontUpSetByUser() const { return Has(kGlovikSetByUser); }
    void SetGlovikFrontUpSetByUser(bool setByUser) { Set(kGlovikSetByUser, setByUser); }

    void SetGlovikOverrides(const KrGeVector3d& front, const KrGeVector3d& up);
    bool GetUseGlovikOverrides() const { return Has(kUseGlovikOverrides); }
    void SetUseGlovikOverrides(bool use) { Set(kUseGlovikOverrides, use); }
    void ResetGlovikOverrides();

    float GetGlovikCompassAngle() const { return m_compassAngle; }
    void SetGlovikCompassAngle(float angle) { m_compassAngle = angle; }
    bool GetGlovikCompassOn() const { return Has(kCompassOn); }
    void SetGlovikCompassOn(bool on) { Set(kCompassOn, on); }

    /// Returns to the system's front and up, without overrides. The compass stays.
    void ResetGlovik();

    /// Drops the overrides, and puts the system's front or up in place of a vector of zero length.
    void GlovikPostLoad();

    /// For the whole process.
    static void SetSystemDefaultFrontAndUpViews(const KrGeVector3d& front, const KrGeVector3d& up);
    static KrGeVector3d GetSystemDefaultFrontView();
    static KrGeVector3d GetSystemDefaultUpView();
    /// @}

    /// @name The default design view
    /// It is not stored.
    /// @{
    void SetDefaultDesignView(const KrGePoint3d& eye, const KrGePoint3d& target, const double& width,
                              const double& height, const KrGeVector3d& up);

    /// False, leaving the outputs alone, when none is set.
    bool GetDefaultDesignView(KrGePoint3d& eye, KrGePoint3d& target, double& width, double& height,
                              KrGeVector3d& up) const;
    bool DefaultDesignViewSet() const { return Has(kDefaultDesignViewSet); }
    bool DefaultDesignViewValid() const { return DefaultDesignViewSet(); }
    void ClearDefaultDesignView() { Set(kDefaultDesignViewSet, false); }
    /// @}

    void ClearStatus() { m_status = 0; }
    int32_t StatusFlagsOnSave() const { return static_cast<int32_t>(m_status & ~kUseGlovikOverrides); }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);

private:
    enum StatusBit : uint32_t
    {
        kFixedCameraInitialized = 1 << 0,
        kFloatingCameraInitialized = 1 << 1,
        kGlovikInitialized = 1 << 2,
        kCompassOn = 1 << 3,
        kUseGlovikOverrides = 1 << 4,
        kPreferFloatingCamera = 1 << 5,
        kHomeViewSetByUser = 1 << 6,
        kDefaultDesignViewSet = 1 << 7,
        kGlovikSetByUser = 1 << 8
    };

    struct Camera
    {
        KrGePoint3d eye{0.0, 0.0, 1.0};
        KrGePoint3d target;
        double width = GetDefaultViewWidth();
        double height = GetDefaultViewHeight();
        KrGeVector3d up{0.0, 1.0, 0.0};

        auto Values() const { return std::tie(eye, target, width, height, up); }
    };

    struct Orientation
    {
        KrGeVector3d direction;
        KrGeVector3d up;

        bool IsUsable() const { return !direction.isZeroLength() && !up.isZeroLength(); }
    };

    bool Has(StatusBit bit) const { return (m_status & bit) != 0; }
    void Set(StatusBit bit, bool on) { m_status = on ? m_status | bit : m_status & ~bit; }

    bool _CheckCameraWellFormed() const;
    void _InitDDV();

    void LoadFixedCamera(DMeStream& stream);
    void LoadOrientations(DMeStream& stream);

    /// Null until the host sets them.
    static const KrGeVector3d* c_pSystemDefaultFrontView;
    static const KrGeVector3d* c_pSystemDefaultUpView;

    Camera m_camera;
    double m_focalDistance = 0.0;
    Orientation m_floating;
    Orientation m_glovik;
    float m_compassAngle = 0.0f;
    Orientation m_glovikOverride;
    Camera m_defaultDesignView;
    uint32_t m_status = 0;
};

KQ_API const DMeMetaType& _InitMeta(const KQxViewOrientation*);
