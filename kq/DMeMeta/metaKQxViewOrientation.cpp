/*
 * Stores a view: a fixed camera with its focal distance, then the floating and glovik
 * orientations, the compass angle and the status. Load and LoadMigrate share the two part readers,
 * and both finish with GlovikPostLoad and _InitDDV once the fields are set.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxViewOrientation.h"
#include "platform/database/DMeValueData.h"

#include <cmath>

namespace
{

constexpr uint16_t kFirstVersionWithOrientations = 1;
constexpr uint16_t kFirstVersionWithFocalDistance = 2;
constexpr uint16_t kCurrentVersion = 2;

void ClearUnlessUnit(KrGeVector3d& vector)
{
    constexpr double kTolerance = 0.001;
    // Lengths from about 0.999 to 1.001 pass. A vector of length 2 is cleared, not scaled to unit
    // length.
    if (std::abs(vector.length() - 1.0) > kTolerance)
        vector = {};
}

} // namespace

const DMeMetaType& _InitMeta(const KQxViewOrientation*)
{
    constexpr HNxGUID kClassGuid("BF9042BD-42F1-1D36-F788-4AA0324FAF8B");
    return kKQxLibrary.Value<KQxViewOrientation>(L"KQxViewOrientation", kClassGuid, kCurrentVersion);
}

void KQxViewOrientation::Save(DMeStream& stream) const
{
    stream.RequireMetaContext();
    DMeSaveData(stream, m_camera.eye);
    DMeSaveData(stream, m_camera.target);
    stream.Write(m_camera.width, m_camera.height, m_focalDistance);
    // The camera's up vector heads this list because LoadFixedCamera ends with it; the other four
    // are read by LoadOrientations.
    for (const KrGeVector3d& vector :
         {m_camera.up, m_floating.direction, m_floating.up, m_glovik.direction, m_glovik.up})
        DMeSaveData(stream, vector);
    stream.Write(m_compassAngle, StatusFlagsOnSave());
}

void KQxViewOrientation::Load(DMeStream& stream)
{
    LoadFixedCamera(stream);
    LoadOrientations(stream);
    GlovikPostLoad();
    _InitDDV();
}

void KQxViewOrientation::LoadMigrate(DMeStream& stream)
{
    if (stream.StoredVersion() < kFirstVersionWithOrientations)
    {
        LoadFixedCamera(stream);
        // After the camera, version 0 has a single bool. It stores no orientations or compass
        // angle, so these are set explicitly.
        ClearStatus();
        SetIsometricOverride(stream.Read<bool>());
        m_floating = m_glovik = {};
        m_compassAngle = 0.0f;
    }
    else if (stream.StoredVersion() == kFirstVersionWithOrientations)
    {
        LoadFixedCamera(stream);
        LoadOrientations(stream);
        // Only the glovik vectors of version 1 are checked; the floating ones are taken as stored.
        ClearUnlessUnit(m_glovik.direction);
        ClearUnlessUnit(m_glovik.up);
    }
    GlovikPostLoad();
    _InitDDV();
}

void KQxViewOrientation::LoadFixedCamera(DMeStream& stream)
{
    const bool hasFocalDistance = stream.StoredVersion() >= kFirstVersionWithFocalDistance;
    DMeLoadData(stream, m_camera.eye);
    DMeLoadData(stream, m_camera.target);
    stream.Read(m_camera.width, m_camera.height);
    if (hasFocalDistance)
    {
        stream.Read(m_focalDistance);
    }
    else
    {
        // Versions 0 and 1 hold three doubles where the focal distance is now. They have to be
        // read past to reach the up vector, and the distance is set to 0.
        double unused = 0.0;
        stream.Read(unused, unused, unused);
        m_focalDistance = 0.0;
    }
    DMeLoadData(stream, m_camera.up);
}

void KQxViewOrientation::LoadOrientations(DMeStream& stream)
{
    for (KrGeVector3d* vector : {&m_floating.direction, &m_floating.up, &m_glovik.direction, &m_glovik.up})
        DMeLoadData(stream, *vector);
    stream.Read(m_compassAngle, m_status);
}
