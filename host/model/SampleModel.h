#pragma once

#include "kq/currency/KQxPathedObject.h"

#include <string>

class DMeSegment;
class SampleObject;

inline constexpr auto kBodyObject = static_cast<KQx::ObjectTypeEnum>(0x100);
inline constexpr auto kFaceObject = static_cast<KQx::ObjectTypeEnum>(0x101);

/// The identity of a body, or of one of its faces, by their numbers. The library leaves this class to its host.
class BRxKQxObject : public KQxObjectBase
{
public:
    static constexpr uint32_t kWholeBody = 0xFFFFFFFF;

    BRxKQxObject(DMeDatabase& database, uint32_t body, uint32_t face)
        : m_database(&database), m_body(body), m_face(face)
    {}

    // The model makes one for each handle that it gives out, and the key cache may keep a million of them: a heap of
    // their own, which belongs to the host's thread, is quicker and tighter.
    static void* operator new(size_t size);
    static void operator delete(void* memory);

    uint32_t Body() const { return m_body; }
    uint32_t Face() const { return m_face; }
    bool IsFace() const { return m_face != kWholeBody; }

    KQx::ObjectTypeEnum Type() const override { return IsFace() ? kFaceObject : kBodyObject; }
    EMajorType MajorType() const override;
    DMeDatabase* Database() const final { return m_database; }
    UFRxRep* Rep() const override;
    bool Equals(const KQxObjectBase* other) const override;
    bool Less(const KQxObjectBase* other) const override;

    const BRxKQxObject* BRxObj() const final { return this; }
    BRxKQxObject* BRxObj() final { return this; }

private:
    DMeDatabase* m_database;
    uint32_t m_body;
    uint32_t m_face;
};

/// A view of the bodies and faces in a database's model segment. Both are numbered from 0 in the order of their making.
class SampleModel
{
public:
    static constexpr const wchar_t* kSegmentName = L"Model";

    /// The database must have a model segment.
    explicit SampleModel(DMeDatabase& database);

    KQxPathedObject AddBody(std::wstring_view name);
    KQxPathedObject AddFace(uint32_t body, std::wstring_view name);

    /// Handles, also for what does not exist.
    /// @{
    KQxPathedObject Body(uint32_t body) const { return Face(body, BRxKQxObject::kWholeBody); }
    KQxPathedObject Face(uint32_t body, uint32_t face) const;
    /// @}

    /// Null when the model has no such body or face.
    SampleObject* Find(uint32_t body, uint32_t face) const;

    /// Fills an empty model with a copy of this one.
    void CopyTo(SampleModel& other) const;

private:
    SampleObject* Bodies() const;

    DMeDatabase& m_database;
    DMeSegment& m_segment;
};
