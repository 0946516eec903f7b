/*
 * Stores the typed value of a name key and frees the keys that it owns. Each setter puts its data
 * into slots that several kinds share and then records the kind, which alone tells how the slots
 * are to be read. Slots that a setter does not touch keep what an earlier one left there. Kinds in
 * the plane and in space have separate coordinates but use the same two radii.
 */
#include "kq/currency/KQxObjectNameKey.h"

#include <array>
#include <utility>

// A new key starts with this as its read revision, so a change reaches keys made later, not those
// that exist.
uint32_t KQxObjectNameKey::m_revision = 0;

KQxObjectNameKey::~KQxObjectNameKey()
{
    // Siblings free themselves through their unique_ptr, but the parents and the nested key are
    // raw pointers. Nested keys, unlike parents, are destroyed one destructor inside the other.
    StripParents(*this);
    delete m_onk;
}

// For a key with parent A and grandparent B, the first pass makes B the parent and destroys A, and
// the second destroys B. The key ends with a null parent and can be given a new one.
void KQxObjectNameKey::StripParents(KQxObjectNameKey& key)
{
    // Each parent is cut loose before it goes, so that a long chain does not recurse.
    while (const std::unique_ptr<KQxObjectNameKey> parent{key.m_parent})
        key.m_parent = std::exchange(parent->m_parent, nullptr);
}

const std::wstring& KQxObjectNameKey::Key(KeyType type)
{
    static const std::array<std::wstring, 4> words = {L"Name", L"DocName", L"ParamName", L"3dAnnotation"};
    static const std::wstring none;
    // The words stand in the order of the enumerators, so kParamName, which is 2, finds
    // "ParamName". A negative value becomes a huge index, which the same bound check refuses.
    const auto index = static_cast<size_t>(type);
    return index < words.size() ? words[index] : none;
}

void KQxObjectNameKey::SetKey(KeyType type)
{
    // An unknown type leaves the present key word in place.
    if (const std::wstring& word = Key(type); !word.empty())
        m_key = word;
}

void KQxObjectNameKey::SetString(std::wstring_view text)
{
    m_string = text;
    SetType(kString);
}

void KQxObjectNameKey::SetInteger(int32_t value)
{
    m_integer = value;
    SetType(kInteger);
}

void KQxObjectNameKey::SetGuid(const HNxGUID& guid)
{
    m_guid = guid;
    SetType(kGuid);
}

void KQxObjectNameKey::SetOnk(KQxObjectNameKey* key)
{
    // A later setter of another kind changes the type but not this pointer, and the destructor
    // still frees it.
    m_onk = key;
    SetType(kOnk);
}

void KQxObjectNameKey::SetPoint2(const KrGePoint2d& point)
{
    m_plane.point = point;
    SetType(kPoint2);
}

KrGeLine2d KQxObjectNameKey::GetLine2() const
{
    return {m_plane.point, m_plane.second};
}

void KQxObjectNameKey::SetLine2(const KrGeLine2d& line)
{
    m_plane.point = line.pointOnLine();
    m_plane.second = line.direction();
    SetType(kLine2);
}

void KQxObjectNameKey::GetCircle2Data(KrGePoint2d& centre, double& radius) const
{
    centre = m_plane.point;
    radius = m_radius;
}

void KQxObjectNameKey::SetCircle2Data(const KrGePoint2d& centre, double radius)
{
    m_plane.point = centre;
    m_radius = radius;
    SetType(kCircle2);
}

void KQxObjectNameKey::GetEllipse2Data(KrGePoint2d& centre, double& majorRadius, double& minorRadius,
                                       KrGeVector2d& majorAxis) const
{
    GetCircle2Data(centre, majorRadius);
    minorRadius = m_minorRadius;
    majorAxis = m_plane.second;
}

void KQxObjectNameKey::SetEllipse2Data(const KrGePoint2d& centre, double majorRadius, double minorRadius,
                                       const KrGeVector2d& majorAxis)
{
    SetCircle2Data(centre, majorRadius);
    m_minorRadius = minorRadius;
    m_plane.second = majorAxis;
    // SetCircle2Data has just recorded kCircle2, so the type must be set again afterwards.
    SetType(kEllipse2);
}

void KQxObjectNameKey::GetCurve2Data(ObjectType& type, KrGePoint2d& first, KrGePoint2d& second,
                                     KrGeVector2d& vector) const
{
    type = m_type;
    first = m_plane.point;
    // The second point is kept in the vector slot that lines and ellipses use, hence the copy by
    // coordinates.
    second = {m_plane.second.x, m_plane.second.y};
    vector = m_plane.curveVector;
}

void KQxObjectNameKey::SetCurve2Data(ObjectType type, const KrGePoint2d& first, const KrGePoint2d& second,
                                     const KrGeVector2d& vector)
{
    m_plane = {first, {second.x, second.y}, vector};
    SetType(type);
}

void KQxObjectNameKey::SetPoint3(const KrGePoint3d& point)
{
    m_space.point = point;
    SetType(kPoint3);
}

KrGeLine3d KQxObjectNameKey::GetLine3() const
{
    return {m_space.point, m_space.second};
}

void KQxObjectNameKey::SetLine3(const KrGeLine3d& line)
{
    m_space.point = line.pointOnLine();
    m_space.second = line.direction();
    SetType(kLine3);
}

void KQxObjectNameKey::GetCircle3Data(KrGePoint3d& centre, double& radius) const
{
    centre = m_space.point;
    radius = m_radius;
}

void KQxObjectNameKey::SetCircle3Data(const KrGePoint3d& centre, double radius)
{
    m_space.point = centre;
    m_radius = radius;
    SetType(kCircle3);
}

void KQxObjectNameKey::GetEllipse3Data(KrGePoint3d& centre, double& majorRadius, double& minorRadius,
                                       KrGeVector3d& majorAxis) const
{
    GetCircle3Data(centre, majorRadius);
    minorRadius = m_minorRadius;
    majorAxis = m_space.second;
}

void KQxObjectNameKey::SetEllipse3Data(const KrGePoint3d& centre, double majorRadius, double minorRadius,
                                       const KrGeVector3d& majorAxis)
{
    SetCircle3Data(centre, majorRadius);
    m_minorRadius = minorRadius;
    m_space.second = majorAxis;
    // This must follow SetCircle3Data, which records kCircle3.
    SetType(kEllipse3);
}

void KQxObjectNameKey::GetCurve3Data(ObjectType& type, KrGePoint3d& first, KrGePoint3d& second,
                                     KrGeVector3d& vector) const
{
    type = m_type;
    first = m_space.point;
    second = {m_space.second.x, m_space.second.y, m_space.second.z};
    vector = m_space.curveVector;
}

void KQxObjectNameKey::SetCurve3Data(ObjectType type, const KrGePoint3d& first, const KrGePoint3d& second,
                                     const KrGeVector3d& vector)
{
    // This replaces all three slots, where the other setters for space leave some old values
    // behind.
    m_space = {first, {second.x, second.y, second.z}, vector};
    SetType(type);
}
