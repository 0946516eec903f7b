/*
 * Stores a map of GUIDs behind the base part.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/currency/KQxRevisionGuids.h"

const DMeMetaType& _InitMeta(const KQxRevisionGuids*)
{
    constexpr HNxGUID kClassGuid("8DB5EF1A-411C-9ED1-CC6F-7E987178BF12");
    return kKQxLibrary.Persistent<KQxRevisionGuids, DMeVMeta>(L"KQxRevisionGuids", kClassGuid, 0);
}

const DMeMetaType* KQxRevisionGuids::GetMeta() const
{
    return _GetMeta(this);
}

void KQxRevisionGuids::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WriteMap(stream, m_guids);
}

void KQxRevisionGuids::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    ReadMap(stream, m_guids);
}

HNxResult KQxRevisionGuids::Clone(KQxRevisionGuids* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    // The map is copied as it is, without the commander, so a clone holds the same GUIDs as its
    // source and replaces any it had before.
    destination->m_guids = m_guids;
    return {};
}
