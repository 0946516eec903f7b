/*
 * Stores, loads and clones a thickness item, which is a label and a thickness behind the
 * identified base part.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxSheetMetalThicknessItem.h"

const DMeMetaType& _InitMeta(const KQxSheetMetalThicknessItem*)
{
    constexpr HNxGUID kClassGuid("ED6CD739-4560-B3B7-743F-34A5372D1D22");
    return kKQxLibrary.Persistent<KQxSheetMetalThicknessItem, DMeIDed>(L"KQxSheetMetalThicknessItem", kClassGuid, 0);
}

const DMeMetaType* KQxSheetMetalThicknessItem::GetMeta() const
{
    return _GetMeta(this);
}

void KQxSheetMetalThicknessItem::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    // The label has its own operators, and their direction is the reverse of the iostream habit:
    // >> writes the label to the stream, and << in Load reads it back.
    m_label >> stream;
    stream.Write(m_thickness);
}

void KQxSheetMetalThicknessItem::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    m_label << stream;
    stream.Read(m_thickness);
}

HNxResult KQxSheetMetalThicknessItem::Clone(KQxSheetMetalThicknessItem* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_label = m_label;
    destination->m_thickness = m_thickness;
    return {};
}
