/*
 * Creates selections from picks and decides when two of them mean the same thing. Pick wraps an
 * object and its shape in a pathed object and calls Generate, which reaches Make through the
 * generators, so RegisterGenerators has to run first. The shape travels as an object type and is
 * recovered in the constructor. Comparisons then use the object, the shape and the occurrence.
 */
#include "host/selection/SampleSelection.h"

#include "host/model/SampleObject.h"
#include "kq/currency/KQxIDedObject.h"
#include "kq/selection/KQxSelectionGenerator.h"

namespace
{

constexpr int32_t kFirstShapeType = 0x0A000100;

// The shape is an offset from the first type: kEdge is 2, which gives 0x0A000102, and the
// constructor subtracts the base again.
KQx::ObjectTypeEnum ObjectTypeOf(SampleShape shape)
{
    return static_cast<KQx::ObjectTypeEnum>(kFirstShapeType + static_cast<int32_t>(shape));
}

/// Never 0, which would keep the selection out of a set's index.
uint32_t HashOf(const DMeRefBase& object, const KQxPath& path)
{
    // Object value 5 under occurrences 2 and 3 gives 5 * 31 + 2 = 157, then 157 * 31 + 3 = 4870;
    // overflow wraps. The shape is left out, so a face and an edge of one object may share a hash
    // and IsSameSelection has to tell them apart.
    auto hash = static_cast<uint32_t>(object.Value());
    for (const uint32_t occurrence : path.PassiveOccurrencePath())
        hash = hash * 31 + occurrence;
    return hash != 0 ? hash : 1;
}

} // namespace

// The path is dereferenced, so the target must have one. The type must come from ObjectTypeOf, or
// the subtraction gives no valid shape.
SampleSelection::SampleSelection(const KQxPathedObject& target, DMeRef<SampleObject> object)
    : m_object(object),
      m_hashKey(HashOf(object, *target.Path())),
      m_shape(static_cast<SampleShape>(target.Type() - kFirstShapeType)),
      m_hierPath(target.Path()->Length()),
      m_target(target)
{}

void SampleSelection::RegisterGenerators()
{
    // Two document types times three shapes make six generators, which share Make.
    for (const IFxDocument::EType documentType : {IFxDocument::kPart, IFxDocument::kAssembly})
    {
        for (int shape = 0; shape < kShapeCount; ++shape)
            KQxSelectionGenerator(documentType, ObjectTypeOf(static_cast<SampleShape>(shape)), Make);
    }
}

HNxSelection* SampleSelection::Make(KQxPathedObject target)
{
    // A target without an identity, or one that identifies something other than a SampleObject,
    // yields no selection.
    const KQxIDedObject* identity = target.KQxIDedObj();
    const auto object = identity ? identity->IDedObjectRef().As<SampleObject>() : nullptr;
    return object.IsSet() ? new SampleSelection(target, object) : nullptr;
}

SmartPtr<FWxSelection> SampleSelection::Pick(const SampleObject& object, SampleShape shape, const KQxPath* path)
{
    auto* identity = new KQxIDedObject(&object, ObjectTypeOf(shape));
    const auto selection = Generate(path ? KQxPathedObject(*path, identity) : KQxPathedObject(identity));
    // A null result, or a selection that is no FWxSelection, comes out as null.
    return dynamic_cast<FWxSelection*>(selection.Get());
}

const SampleSelection* SampleSelection::From(const SmartPtr<FWxSelection>& selection)
{
    // The type check is what makes the static_cast below valid; a null selection stops before it.
    const bool isSample = selection && selection->IsKindOf(getSelectionID<SampleSelection>());
    return isSample ? static_cast<const SampleSelection*>(selection.Get()) : nullptr;
}

std::wstring SampleSelection::ShapeName(SampleShape shape)
{
    // Indexed by the enum's value, so the names must keep the order of SampleShape.
    constexpr const wchar_t* kNames[kShapeCount] = {L"Body", L"Face", L"Edge"};
    return kNames[static_cast<size_t>(shape)];
}

std::wstring SampleSelection::Name() const
{
    return m_object.HasTarget() ? std::wstring(m_object->NameView()) : std::wstring();
}

const HNxHierPath* SampleSelection::GetHierPath(const std::type_info& type, bool exactType)
{
    // An exact request must name SampleHierPath itself; otherwise the base type will do too. The
    // pointer refers to a member and is valid as long as this selection.
    return type == typeid(SampleHierPath) || (!exactType && type == typeid(HNxHierPath)) ? &m_hierPath : nullptr;
}

bool SampleSelection::IsSameSelection(const SmartPtr<FWxSelection>& other) const
{
    const SampleSelection* sample = From(other);
    return sample && m_object == sample->m_object && m_shape == sample->m_shape && SharesOccurrenceWith(*sample);
}

bool SampleSelection::MatchesEntity(const SmartPtr<FWxSelection>& entity) const
{
    const SampleSelection* body = From(entity);
    // The test runs one way: this object's link must lead to the entity's object, in the same
    // occurrence. Swapping the two asks a different question.
    return body && m_object.HasTarget() && m_object->Link() == body->m_object && SharesOccurrenceWith(*body);
}

bool SampleSelection::SharesOccurrenceWith(const SampleSelection& other) const
{
    // Picks in their own document have no occurrences to compare.
    const size_t depth = m_hierPath.Depth();
    return depth == other.m_hierPath.Depth() && (depth == 0 || *m_target.Path() == *other.m_target.Path());
}

DMeVMeta* SampleSelection::GetPatient() const
{
    return m_object.GetTarget();
}

bool SampleSelection::IsKindOf(int32_t selectionType) const
{
    // Accepts its own type first and leaves other ids to the base class, so a query for a base
    // type still works.
    return selectionType == SelectionTypeID() || FWxSelection::IsKindOf(selectionType);
}
