#pragma once

#include "platform/Export.h"
#include "platform/geometry/KrGeLine.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Names an entity of a document in one line of text, such as `ONK.0/DocName.0:STR(a)/Name.2:INTEGER(7)`: a typed value
/// under a key word, below a chain of parent keys and beside sibling keys. A key owns its parent, its siblings and its
/// nested key.
///
/// The kinds of value share their storage, and the getters do not check the kind: ask `GetType` first.
class KQ_API KQxObjectNameKey
{
public:
    /// The kind of the value. What sets the four kinds of curve apart is the host's business; their numbers are written
    /// into the text.
    enum ObjectType : int32_t
    {
        kNoValue = 0,
        kString = 1,
        kPoint2 = 2,
        kLine2 = 3,
        kCircle2 = 4,
        kCurve2A = 5,
        kEllipse2 = 6,
        kCurve2B = 7,
        kCurve2C = 8,
        kCurve2D = 9,
        kInteger = 10,
        kPoint3 = 11,
        kOnk = 12,
        kGuid = 13,
        kLine3 = 14,
        kCircle3 = 15,
        kCurve3A = 16,
        kEllipse3 = 17,
        kCurve3B = 18,
        kCurve3C = 19,
        kCurve3D = 20
    };

    /// The predefined key words.
    enum class KeyType
    {
        kName,
        kDocName,
        kParamName,
        k3dAnnotation
    };

    /// The revision that texts are written with.
    static uint32_t m_revision;

    KQxObjectNameKey() = default;
    KQxObjectNameKey(const KQxObjectNameKey&) = delete;
    KQxObjectNameKey& operator=(const KQxObjectNameKey&) = delete;
    ~KQxObjectNameKey();

    /// @return the empty text for a value that names no key word.
    static const std::wstring& Key(KeyType type);
    const std::wstring& GetKey() const { return m_key; }
    void SetKey(std::wstring_view key) { m_key = key; }
    void SetKey(KeyType type);
    uint32_t GetKeyRevision() const { return m_keyRevision; }
    void SetKeyRevision(uint32_t revision) { m_keyRevision = revision; }

    static uint32_t GetRevision() { return m_revision; }

    /// The revision of the text that the key was read from.
    uint32_t GetRevisionRead() const { return m_revisionRead; }

    ObjectType GetType() const { return m_type; }

    const std::wstring& GetString() const { return m_string; }
    void SetString(std::wstring_view text);
    int32_t GetInteger() const { return m_integer; }
    void SetInteger(int32_t value);
    HNxGUID GetGuid() const { return m_guid; }
    void SetGuid(const HNxGUID& guid);

    const KrGePoint2d& GetPoint2() const { return m_plane.point; }
    void SetPoint2(const KrGePoint2d& point);
    KrGeLine2d GetLine2() const;
    void SetLine2(const KrGeLine2d& line);
    void GetCircle2Data(KrGePoint2d& centre, double& radius) const;
    void SetCircle2Data(const KrGePoint2d& centre, double radius);
    void GetEllipse2Data(KrGePoint2d& centre, double& majorRadius, double& minorRadius, KrGeVector2d& majorAxis) const;
    void SetEllipse2Data(const KrGePoint2d& centre, double majorRadius, double minorRadius,
                         const KrGeVector2d& majorAxis);
    void GetCurve2Data(ObjectType& type, KrGePoint2d& first, KrGePoint2d& second, KrGeVector2d& vector) const;
    void SetCurve2Data(ObjectType type, const KrGePoint2d& first, const KrGePoint2d& second,
                       const KrGeVector2d& vector);

    const KrGePoint3d& GetPoint3() const { return m_space.point; }
    void SetPoint3(const KrGePoint3d& point);
    KrGeLine3d GetLine3() const;
    void SetLine3(const KrGeLine3d& line);
    void GetCircle3Data(KrGePoint3d& centre, double& radius) const;
    void SetCircle3Data(const KrGePoint3d& centre, double radius);
    void GetEllipse3Data(KrGePoint3d& centre, double& majorRadius, double& minorRadius, KrGeVector3d& majorAxis) const;
    void SetEllipse3Data(const KrGePoint3d& centre, double majorRadius, double minorRadius,
                         const KrGeVector3d& majorAxis);
    void GetCurve3Data(ObjectType& type, KrGePoint3d& first, KrGePoint3d& second, KrGeVector3d& vector) const;
    void SetCurve3Data(ObjectType type, const KrGePoint3d& first, const KrGePoint3d& second,
                       const KrGeVector3d& vector);

    KQxObjectNameKey* GetOnk() const { return m_onk; }

    /// Takes over the key. The nested key held before is not destroyed: it is the caller's again.
    void SetOnk(KQxObjectNameKey* key);

    KQxObjectNameKey* GetParent() const { return m_parent; }

    /// Takes over the key. The parent held before is not destroyed: it is the caller's again.
    void SetParent(KQxObjectNameKey* parent) { m_parent = parent; }

    /// Destroys the whole chain above the key.
    static void StripParents(KQxObjectNameKey& key);

    /// Takes over the key.
    void AddSibling(KQxObjectNameKey* sibling) { m_siblings.emplace_back(sibling); }
    size_t SiblingCount() const { return m_siblings.size(); }
    KQxObjectNameKey* GetSibling(size_t index) const { return m_siblings[index].get(); }

    /// Puts the key's line in front of what `text` holds. A key that has a parent never omits the prefix.
    /// @return always success.
    HNxResult GetFormattedString(std::wstring& text, bool omitPrefix = false) const;

    /// Reads a line into a fresh key, which is left partly filled on failure (0xE02F0001). Of a sibling only the value
    /// is read. Text values are not escaped, so one with unbalanced parentheses does not read back.
    static HNxResult MakeObjectNameKey(std::wstring_view text, KQxObjectNameKey& key);

    /// Whether the text holds the prefix of a line anywhere.
    static bool IsOnk(std::wstring_view text);

private:
    template <typename Point, typename Vector>
    struct Slots
    {
        Point point;
        Vector second; ///< A line's direction, an ellipse's major axis or a curve's second point.
        Vector curveVector;
    };

    void SetType(ObjectType type) { m_type = type; }
    void SetRevisionRead(uint32_t revision) { m_revisionRead = revision; }

    void AppendLine(std::wstring& line, bool omitPrefix) const;
    void AppendSegment(std::wstring& line) const;
    void AppendValue(std::wstring& line) const;

    // `depth` counts the keys that this one is nested in.
    HNxResult ReadLine(std::wstring_view text, int depth);
    HNxResult Parse(std::wstring_view text, int depth);
    HNxResult Fill(std::wstring_view text, int depth);
    HNxResult GetValue(std::wstring_view text, std::wstring_view& remainder, int depth);
    HNxResult ReadNestedKey(std::wstring_view text, int depth);

    uint32_t m_revisionRead = m_revision;
    ObjectType m_type = kNoValue;
    std::wstring m_key;
    uint32_t m_keyRevision = 0;
    std::wstring m_string;
    Slots<KrGePoint2d, KrGeVector2d> m_plane;
    Slots<KrGePoint3d, KrGeVector3d> m_space;
    double m_radius = 0.0;
    double m_minorRadius = 0.0;
    int32_t m_integer = 0;
    HNxGUID m_guid;
    KQxObjectNameKey* m_onk = nullptr;
    std::vector<std::unique_ptr<KQxObjectNameKey>> m_siblings;
    KQxObjectNameKey* m_parent = nullptr;
};
