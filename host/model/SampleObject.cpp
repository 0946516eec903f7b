#include "host/model/SampleObject.h"

#include "host/SampleLibrary.h"
#include "platform/database/DMeJournal.h"
#include "platform/util/Immortal.h"

#include <memory>

SampleChildList::~SampleChildList()
{
    if (m_vector)
    {
        std::destroy_at(m_vector);
        DMe::Free(m_vector);
    }
}

const DMeVector<DMeVMeta*>& SampleChildList::Empty()
{
    static const Immortal<const DMeVector<DMeVMeta*>> empty;
    return *empty;
}

DMeVector<DMeVMeta*>& SampleChildList::Made()
{
    if (!m_vector)
    {
        void* storage = DMe::Allocate(sizeof(DMeVector<DMeVMeta*>), DMe::SegmentAt(reinterpret_cast<uintptr_t>(this)));
        m_vector = new (storage) DMeVector<DMeVMeta*>;
    }
    return *m_vector;
}

const DMeMetaType& _InitMeta(const SampleObject*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A401");
    return kSampleLibrary.Persistent<SampleObject, DMeIDed>(L"SampleObject", kClassGuid, 0);
}

SampleObject::~SampleObject()
{
    for (const DMeVMeta* child : m_children)
        DMe::Delete(child);
}

const DMeMetaType* SampleObject::GetMeta() const
{
    return _GetMeta(this);
}

void SampleObject::Rename(std::wstring_view name)
{
    DMeJournal::RecordField(*this, &SampleObject::m_name);
    m_name = SharedName(name);
}

void SampleObject::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(Name(), m_link);
    WriteVector(stream, m_children);
}

void SampleObject::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    std::wstring name;
    stream.Read(name, m_link);
    m_name = SharedName(name);
    ReadVector(stream, m_children);
}

void SampleObject::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_link, m_children);
}

HNxResult SampleObject::Clone(SampleObject* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_name = m_name;
    destination->m_link = commander->CloneRef(m_link);
    for (const DMeVMeta* child : m_children)
        destination->m_children.push_back(commander->ClonePtr(child));
    return {};
}
