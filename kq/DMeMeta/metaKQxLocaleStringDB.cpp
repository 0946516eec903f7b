/*
 * Stores a text and its map of variants as a database object, with the base part ahead of both in
 * the stream.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/currency/KQxLocaleStringDB.h"

const DMeMetaType& _InitMeta(const KQxLocaleStringDB*)
{
    constexpr HNxGUID kClassGuid("ADD88998-472C-47E2-F598-CFAA4A2DF185");
    return kKQxLibrary.Persistent<KQxLocaleStringDB, DMeVMeta>(L"KQxLocaleStringDB", kClassGuid, 0);
}

const DMeMetaType* KQxLocaleStringDB::GetMeta() const
{
    return _GetMeta(this);
}

void KQxLocaleStringDB::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_text);
    WriteMap(stream, m_variants);
}

void KQxLocaleStringDB::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_text);
    ReadMap(stream, m_variants);
}

HNxResult KQxLocaleStringDB::Clone(KQxLocaleStringDB* destination, DMeCloneCommander* commander) const
{
    // The cast below makes the assignment take the KQxLocaleString part alone; the database base
    // is left to CloneBase.
    CloneBase(commander, *this, destination);
    *destination = static_cast<const KQxLocaleString&>(*this);
    return {};
}
