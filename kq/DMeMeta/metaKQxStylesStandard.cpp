/*
 * Stores a styles standard, which adds one reference, the object defaults, to the style base. The
 * reference is read as a stored pointer, corrected in FixPtrs and completed in PostRestore, in
 * that order.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxStylesStandard.h"

const DMeMetaType& _InitMeta(const KQxStylesStandard*)
{
    constexpr HNxGUID kClassGuid("4B1D9BCD-46C2-B09A-EBC6-DAA0BF2E15F6");
    return kKQxLibrary.Persistent<KQxStylesStandard, FWxStyle>(L"KQxStylesStandard", kClassGuid, 0);
}

const DMeMetaType* KQxStylesStandard::GetMeta() const
{
    return _GetMeta(this);
}

void KQxStylesStandard::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_objectDefaults.Get());
}

void KQxStylesStandard::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_objectDefaults.Stored());
}

void KQxStylesStandard::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_objectDefaults.Stored());
}

HNxResult KQxStylesStandard::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    m_objectDefaults.PostRestore();
    return {};
}

HNxResult KQxStylesStandard::Clone(KQxStylesStandard* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    // The reference is cloned by its own method, not assigned, and is complete only after
    // PostClone has run on the destination.
    m_objectDefaults.Clone(destination->m_objectDefaults, commander);
    return {};
}

HNxResult KQxStylesStandard::PostClone(const KQxStylesStandard* source, DMeCloneCommander* commander)
{
    PostCloneBase(commander, *this, source);
    m_objectDefaults.PostClone();
    return {};
}
