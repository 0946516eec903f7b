#pragma once

#include "kq/currency/KQxPathedObject.h"
#include "kq/selection/FWxSelection.h"
#include "kq/selection/HNxHierPath.h"

class SampleObject;

/// What can be selected in the sample host's model. A face or an edge is linked to its body.
enum class SampleShape
{
    kBody,
    kFace,
    kEdge
};

/// The occurrences above a selected object.
class SampleHierPath final : public HNxHierPath
{
public:
    explicit SampleHierPath(size_t depth) : m_depth(depth) {}

    size_t Depth() const override { return m_depth; }

private:
    size_t m_depth;
};

/// The selection of a body, a face or an edge in one occurrence.
class SampleSelection final : public FWxSelection
{
public:
    static constexpr int kShapeCount = 3;

    /// Lets HNxSelection::Generate select every shape in parts and assemblies.
    static void RegisterGenerators();

    /// What a pick gives: a new selection from the library's generators, or null where nothing can be selected.
    /// Without a path, the object is picked in its own document.
    static SmartPtr<FWxSelection> Pick(const SampleObject& object, SampleShape shape, const KQxPath* path = nullptr);

    /// Null for a selection of another class.
    static const SampleSelection* From(const SmartPtr<FWxSelection>& selection);

    static constexpr int32_t SelectionTypeID() { return 1; }
    static std::wstring ShapeName(SampleShape shape);

    SampleShape Shape() const { return m_shape; }

    /// Empty once the object is gone.
    std::wstring Name() const;

    const HNxHierPath* GetHierPath(const std::type_info& type, bool exactType) override;
    bool IsSameSelection(const SmartPtr<FWxSelection>& other) const override;

    /// A face or an edge matches its body.
    bool MatchesEntity(const SmartPtr<FWxSelection>& entity) const override;

    DMeVMeta* GetPatient() const override;
    uint32_t HashKey() const override { return m_hashKey; }
    std::wstring GetTypeName() const override { return ShapeName(Shape()); }
    int32_t GetSelectionType() const override { return SelectionTypeID(); }
    bool IsKindOf(int32_t selectionType) const override;

private:
    SampleSelection(const KQxPathedObject& target, DMeRef<SampleObject> object);

    static HNxSelection* Make(KQxPathedObject target);

    KQxPathedObject OnTarget() const override { return m_target; }
    bool SharesOccurrenceWith(const SampleSelection& other) const;

    DMeRef<SampleObject> m_object;
    uint32_t m_hashKey;
    SampleShape m_shape;
    SampleHierPath m_hierPath;
    KQxPathedObject m_target;
};
