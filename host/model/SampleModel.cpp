/*
 * Keeps the bodies and faces of a database as a tree: one root object in the model segment owns
 * the bodies, and each body owns its faces. The number of a body or face is its position among its
 * parent's children. Handles carry the database and these numbers instead of the object, and Find
 * walks down the tree to get from numbers to objects.
 */
#include "host/model/SampleModel.h"

#include "host/model/SampleObject.h"
#include "kq/attributes/ATxIdentityKind.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/database/DMeDatabase.h"
#include "platform/os/PrivateHeap.h"
#include "platform/util/Immortal.h"

#include <stdexcept>

namespace
{

constexpr uint32_t kBodiesRoot = 1;

PrivateHeap& IdentityHeap()
{
    static const Immortal<PrivateHeap> heap;
    return *heap;
}

auto Numbers(const BRxKQxObject& entity)
{
    // Equals and Less compare the same triple, so equality and order agree. A whole body sorts
    // after its faces, since kWholeBody is the largest number.
    return std::tuple(entity.Database(), entity.Body(), entity.Face());
}

SampleObject* ChildOf(const SampleObject* parent, uint32_t number)
{
    // A null parent, a number past the end and a null child all give null, so lookups can be
    // nested without checks between them.
    const bool exists = parent && number < parent->Children().size();
    return exists ? dynamic_cast<SampleObject*>(parent->Children()[number]) : nullptr;
}

/// @return the child's number.
uint32_t AddChild(SampleObject& parent, std::wstring_view name)
{
    parent.AddChild(new (parent.GetSegment()) SampleObject(name));
    return static_cast<uint32_t>(parent.Children().size() - 1);
}

} // namespace

void* BRxKQxObject::operator new(size_t size)
{
    return IdentityHeap().Allocate(size);
}

void BRxKQxObject::operator delete(void* memory)
{
    IdentityHeap().Free(memory);
}

KQxObjectBase::EMajorType BRxKQxObject::MajorType() const
{
    return IsFace() ? ATxIdentityKind::kContextObject : ATxIdentityKind::kModelObject;
}

UFRxRep* BRxKQxObject::Rep() const
{
    return m_database->Rep();
}

bool BRxKQxObject::Equals(const KQxObjectBase* other) const
{
    return Numbers(*this) == Numbers(*other->BRxObj());
}

bool BRxKQxObject::Less(const KQxObjectBase* other) const
{
    return Numbers(*this) < Numbers(*other->BRxObj());
}

SampleModel::SampleModel(DMeDatabase& database) : m_database(database), m_segment(*database.FindSegment(kSegmentName))
{}

KQxPathedObject SampleModel::AddBody(std::wstring_view name)
{
    SampleObject* bodies = Bodies();
    if (!bodies)
    {
        // The root is made with the first body, so a model that never had one has no root, and
        // CopyTo has nothing to do.
        bodies = new (&m_segment) SampleObject(L"Bodies");
        m_segment.SetRoot(bodies, kBodiesRoot);
    }
    return Body(AddChild(*bodies, name));
}

KQxPathedObject SampleModel::AddFace(uint32_t body, std::wstring_view name)
{
    SampleObject* owner = ChildOf(Bodies(), body);
    // An unknown body gets no face, and the handle returned is empty.
    return owner ? Face(body, AddChild(*owner, name)) : KQxPathedObject();
}

KQxPathedObject SampleModel::Face(uint32_t body, uint32_t face) const
{
    return KQxPathedObject(new BRxKQxObject(m_database, body, face));
}

SampleObject* SampleModel::Find(uint32_t body, uint32_t face) const
{
    SampleObject* owner = ChildOf(Bodies(), body);
    return face == BRxKQxObject::kWholeBody ? owner : ChildOf(owner, face);
}

void SampleModel::CopyTo(SampleModel& other) const
{
    if (!Bodies())
        return;
    DMeCloneCommander commander;
    commander.Add(Bodies());
    commander.MapSegment(&m_segment, &other.m_segment);
    if (!commander.CloneObjects().IsSuccess())
        throw std::runtime_error("The model was not copied.");
    // Bodies() looks under this root number, so the clones become the other model's content only
    // here.
    other.m_segment.SetRoot(commander.CloneOf(Bodies()), kBodiesRoot);
}

SampleObject* SampleModel::Bodies() const
{
    return m_segment.GetRoot(kBodiesRoot).As<SampleObject>().GetTarget();
}
