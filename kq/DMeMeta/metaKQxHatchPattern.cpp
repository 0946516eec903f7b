/*
 * Stores hatch patterns as values: a pattern writes its id and texts and then its lines, each with
 * its origin, measures and dashes. The loaders must read in the same order, as nothing in the
 * stream names the fields. Neither type can be cloned by the database; an attempt ends in an
 * exception.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/DMeMeta/RefusedClone.h"
#include "kq/stylekinds/KQxHatchPattern.h"
#include "platform/database/DMeValueData.h"

namespace
{

constexpr char kSource[] = "DMeMeta\\metaKQxHatchPattern";

} // namespace

const DMeMetaType& _InitMeta(const KQxHatchPatternLine*)
{
    constexpr HNxGUID kClassGuid("B27865CE-4C46-BE58-B4DA-95A6FFF64972");
    return kKQxLibrary.Value<KQxHatchPatternLine>(L"KQxHatchPatternLine", kClassGuid, 0);
}

void KQxHatchPatternLine::Save(DMeStream& stream) const
{
    DMeSaveData(stream, m_origin);
    stream.Write(m_angle, m_spacing, m_dashOffset);
    WriteVector(stream, m_dashes);
}

void KQxHatchPatternLine::Load(DMeStream& stream)
{
    DMeLoadData(stream, m_origin);
    stream.Read(m_angle, m_spacing, m_dashOffset);
    ReadVector(stream, m_dashes);
}

// There is no return statement because RefuseClone always throws and is declared [[noreturn]].
HNxResult KQxHatchPatternLine::Clone(KQxHatchPatternLine*, DMeCloneCommander*) const
{
    RefuseClone(kSource, /*line=*/66);
}

const DMeMetaType& _InitMeta(const KQxHatchPattern*)
{
    constexpr HNxGUID kClassGuid("262B1BD6-417E-EEA5-5236-E394FDB2C046");
    // Names the line type too, as a pattern's stored form contains lines.
    return kKQxLibrary.Value<KQxHatchPattern, KQxHatchPatternLine>(L"KQxHatchPattern", kClassGuid, 0);
}

void KQxHatchPattern::Save(DMeStream& stream) const
{
    stream.Write(m_id, m_name, m_description);
    WriteVector(stream, m_lines);
}

void KQxHatchPattern::Load(DMeStream& stream)
{
    stream.Read(m_id, m_name, m_description);
    ReadVector(stream, m_lines);
}

HNxResult KQxHatchPattern::Clone(KQxHatchPattern*, DMeCloneCommander*) const
{
    RefuseClone(kSource, /*line=*/124);
}
