/*
 * Stores a line type as a plain value with no base part, so Load has to read the fields in exactly
 * the order in which Save writes them.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxLineType.h"

const DMeMetaType& _InitMeta(const KQxLineType*)
{
    constexpr HNxGUID kClassGuid("802123C8-4779-1903-8801-51831079CFCD");
    return kKQxLibrary.Value<KQxLineType>(L"KQxLineType", kClassGuid, 0);
}

void KQxLineType::Save(DMeStream& stream) const
{
    stream.Write(m_id, m_name, m_description);
    WriteVector(stream, m_pattern);
    stream.Write(m_canModify);
}

void KQxLineType::Load(DMeStream& stream)
{
    stream.Read(m_id, m_name, m_description);
    ReadVector(stream, m_pattern);
    stream.Read(m_canModify);
}
