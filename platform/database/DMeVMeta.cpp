#include "platform/database/DMeVMeta.h"

#include "platform/database/DMeMeta.h"
#include "platform/database/DMeSegment.h"

const DMeMetaType& _InitMeta(const DMeVMeta*)
{
    return kPlatformLibrary.Abstract<DMeVMeta, void>(L"DMeVMeta", HNxGUID("0B1C5E52-6F0A-4E37-9D51-3A7C20E4B101"), 0);
}

DMeVMeta::DMeVMeta(const DMeVMeta& other) : DMeSegmentObject(other), IDumpObj(other)
{
    *this = other;
}

DMeVMeta::~DMeVMeta() = default;

DMeVMeta& DMeVMeta::operator=(const DMeVMeta& other)
{
    if (this != &other)
        SetObAuxData(other.m_auxData ? std::make_shared<DMeAuxData>(*other.GetObAuxData()) : nullptr);
    return *this;
}

void DMeVMeta::SetObAuxData(DMeAuxDataPtr data)
{
    m_auxData = data ? std::make_unique<DMeAuxDataPtr>(std::move(data)) : nullptr;
}

void DMeVMeta::Dump_Name(DMeDumpNames& names) const
{
    names.push_back(GetMeta()->Name());
}

void DMeVMeta::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    if (const DMeSegment* segment = GetSegment())
        attributes.Add(L"Segment", segment->Name());
}

const DMeMetaType* DMeVMeta::GetMeta() const
{
    return _GetMeta(this);
}

bool DMeVMeta::IsTransient() const
{
    return m_isMarkedTransient || !GetMeta()->IsStored();
}

void DMeVMeta::Save(DMeStream& stream) const
{
    stream.Write(m_auxData != nullptr);
    if (m_auxData)
        stream.Write(GetObAuxData()->GetText());
}

void DMeVMeta::Load(DMeStream& stream)
{
    SetObAuxData(stream.Read<bool>() ? std::make_shared<DMeAuxData>(stream.Read<std::wstring>()) : nullptr);
}

HNxResult DMeVMeta::Clone(DMeVMeta* destination, DMeCloneCommander*) const
{
    *destination = *this;
    destination->m_isMarkedTransient = m_isMarkedTransient;
    return {};
}
