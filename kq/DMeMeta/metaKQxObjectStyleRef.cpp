/*
 * Stores a reference made up of a standard, a layer, an object style and an object type name.
 * Loading has three stages that depend on their order: Load reads the stored pointers, FixPtrs
 * corrects them, and PostRestore completes the references. Clone and PostClone divide the copying
 * in a similar way.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxObjectStyleRef.h"

const DMeMetaType& _InitMeta(const KQxObjectStyleRef*)
{
    constexpr HNxGUID kClassGuid("F34F7160-4E21-32B2-2D78-ABA1F0421573");
    return kKQxLibrary.Persistent<KQxObjectStyleRef, DMeVMeta>(L"KQxObjectStyleRef", kClassGuid, 0);
}

const DMeMetaType* KQxObjectStyleRef::GetMeta() const
{
    return _GetMeta(this);
}

void KQxObjectStyleRef::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_standard.Get(), m_layer.Get(), m_objectStyle.Get(), m_objectTypeName);
}

void KQxObjectStyleRef::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    // The pointers go into Stored() because they are not usable until FixPtrs has run; Save can
    // take them from Get(). A reference added here also needs its step in each later stage.
    stream.Read(m_standard.Stored(), m_layer.Stored(), m_objectStyle.Stored(), m_objectTypeName);
}

void KQxObjectStyleRef::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_standard.Stored(), m_layer.Stored(), m_objectStyle.Stored());
}

HNxResult KQxObjectStyleRef::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    m_standard.PostRestore();
    m_layer.PostRestore();
    m_objectStyle.PostRestore();
    return {};
}

HNxResult KQxObjectStyleRef::Clone(KQxObjectStyleRef* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    m_standard.Clone(destination->m_standard, commander);
    m_layer.Clone(destination->m_layer, commander);
    m_objectStyle.Clone(destination->m_objectStyle, commander);
    destination->m_objectTypeName = m_objectTypeName;
    return {};
}

HNxResult KQxObjectStyleRef::PostClone(const KQxObjectStyleRef* source, DMeCloneCommander* commander)
{
    PostCloneBase(commander, *this, source);
    m_standard.PostClone();
    m_layer.PostClone();
    m_objectStyle.PostClone();
    return {};
}
