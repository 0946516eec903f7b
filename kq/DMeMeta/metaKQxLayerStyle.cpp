/*
 * Stores, loads and clones a layer style: the shared style base first, then line, colour,
 * visibility, scale, print and xref settings. Save writes only the current layout, so Load alone
 * carries the version tests.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxLayerStyle.h"
#include "platform/database/DMeValueData.h"

namespace
{

constexpr uint16_t kFirstVersionWithReliableUseCount = 2;
constexpr uint16_t kFirstVersionWithPrintable = 3;
constexpr uint16_t kFirstVersionWithXRef = 4;
constexpr uint16_t kCurrentVersion = 4;

} // namespace

const DMeMetaType& _InitMeta(const KQxLayerStyle*)
{
    constexpr HNxGUID kClassGuid("C1AB98DD-4ED8-5D1F-22C5-51841631B75E");
    return kKQxLibrary.Persistent<KQxLayerStyle, FWxStyle, PLxColor>(L"KQxLayerStyle", kClassGuid, kCurrentVersion);
}

const DMeMetaType* KQxLayerStyle::GetMeta() const
{
    return _GetMeta(this);
}

void KQxLayerStyle::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_lineThickness, m_linePattern);
    WriteEmbedded(stream, m_color);
    stream.Write(m_visible, m_lineTypeScale, m_scaleByLineWeight, m_printable, m_xRef);
}

void KQxLayerStyle::Load(DMeStream& stream)
{
    const uint16_t version = stream.StoredVersion();
    LoadBase(stream, *this);
    InvalidateCachedLineStyle();
    stream.Read(m_lineThickness, m_linePattern);
    ReadEmbedded(stream, m_color);
    stream.Read(m_visible, m_lineTypeScale, m_scaleByLineWeight);
    // Short-circuiting keeps an absent flag from consuming stream data. A version 2 stream holds
    // neither flag, which gives printable true and xref false; version 3 holds only the first, so
    // xref becomes false without a read.
    m_printable = version < kFirstVersionWithPrintable || stream.Read<bool>();
    m_xRef = version >= kFirstVersionWithXRef && stream.Read<bool>();
    if (version < kFirstVersionWithReliableUseCount)
        ResetUseCount();
}

HNxResult KQxLayerStyle::Clone(KQxLayerStyle* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->CopyLayerData(*this);
    return {};
}
