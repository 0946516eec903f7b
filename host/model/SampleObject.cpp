/*
 * Stores, loads and clones a named object, and keeps its children and link in a block apart that
 * is made on demand. Saving writes the base, the name, the link and then the children, and loading
 * has to read them in the same order. Pointers are usable only after FixPtrs has run on the loaded
 * object.
 */
#include "host/model/SampleObject.h"

#include "host/SampleLibrary.h"
#include "platform/database/DMe.h"
#include "platform/database/DMeJournal.h"
#include "platform/database/DMePersistence.h"
#include "platform/util/Immortal.h"

void SampleLinks::Release()
{
    // The list of children lies in the block itself, so they must go before it does.
    for (const DMeVMeta* child : m_held->children)
        DMe::Delete(child);
    DMe::Destroy(m_held);
}

void SampleLinks::ReadChildren(DMeStream& stream)
{
    const DMeVectorHead head = ReadVectorHead<DMeVMeta*>(stream);
    // An object without a block stays without one when no children were stored. With a block, an
    // empty list still goes on, to clear the old children.
    if (!m_held && head.count == 0)
        return;
    DMeVector<DMeVMeta*>& children = Made().children;
    children.clear();
    children.reserve(head.capacity);
    children.resize(head.count);
    ReadVectorElements(stream, std::span(children));
}

void SampleLinks::SetLink(const DMeRef<SampleObject>& link)
{
    // A null link needs storing only where a block exists and may hold an older link; elsewhere
    // NoLink already stands for it.
    if (m_held || link.IsSet())
        Made().link = link;
}

void SampleLinks::FixUp(const DMeMetaContext& context)
{
    if (m_held)
        ::FixUp(context, m_held->link, m_held->children);
}

const DMeVector<DMeVMeta*>& SampleLinks::NoChildren()
{
    static const Immortal<const DMeVector<DMeVMeta*>> none;
    return *none;
}

const DMeRef<SampleObject>& SampleLinks::NoLink()
{
    static const DMeRef<SampleObject> none;
    return none;
}

SampleLinks::Held& SampleLinks::Made()
{
    // The segment is found from this object's own address, so the object must lie in a segment
    // before it gets a child or a link.
    if (!m_held)
        m_held = DMe::Make<Held>(DMe::SegmentAt(reinterpret_cast<uintptr_t>(this)));
    return *m_held;
}

const DMeMetaType& _InitMeta(const SampleObject*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A401");
    return kSampleLibrary.Persistent<SampleObject, DMeIDed>(L"SampleObject", kClassGuid, 0);
}

SampleObject::~SampleObject() = default;

const DMeMetaType* SampleObject::GetMeta() const
{
    return _GetMeta(this);
}

void SampleObject::Rename(std::wstring_view name)
{
    // Recording comes before the change, while the field still has its old name.
    DMeJournal::RecordField(*this, &SampleObject::m_name);
    m_name.Set(SharedName(name));
}

void SampleObject::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(NameView(), Link());
    WriteVector(stream, m_links.Children());
}

void SampleObject::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    std::wstring name;
    DMeRef<SampleObject> link;
    stream.Read(name, link);
    m_name.Set(SharedName(name));
    m_links.SetLink(link);
    m_links.ReadChildren(stream);
}

void SampleObject::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    m_links.FixUp(context);
}

HNxResult SampleObject::Clone(SampleObject* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_name = m_name;
    destination->SetLink(commander->CloneRef(Link()));
    // Each child goes through the commander, since a copied pointer would give one child two
    // owners, and both would delete it.
    for (const DMeVMeta* child : Children())
        destination->m_links.AddChild(commander->ClonePtr(child));
    return {};
}
