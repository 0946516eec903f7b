#include "platform/database/DMeVMeta.h"

#include "platform/database/DMeMeta.h"
#include "platform/database/DMeSegment.h"
#include "platform/util/Immortal.h"

#include <unordered_map>

namespace
{

/// The auxiliary data of the objects that have any, which are few: so an object does not hold a pointer of its own.
std::unordered_map<const DMeVMeta*, DMeAuxDataPtr>& AuxDataTable()
{
    // Never destroyed: static objects may still be destroyed after it.
    static const Immortal<std::unordered_map<const DMeVMeta*, DMeAuxDataPtr>> table;
    return *table;
}

} // namespace

const DMeMetaType& _InitMeta(const DMeVMeta*)
{
    return kPlatformLibrary.Abstract<DMeVMeta, void>(L"DMeVMeta", HNxGUID("0B1C5E52-6F0A-4E37-9D51-3A7C20E4B101"), 0);
}

DMeVMeta::DMeVMeta(const DMeVMeta& other) : DMeSegmentObject(other), IDumpObj(other)
{
    *this = other;
}

DMeVMeta::~DMeVMeta()
{
    SetObAuxData(nullptr);
}

DMeVMeta& DMeVMeta::operator=(const DMeVMeta& other)
{
    if (this != &other)
        SetObAuxData(other.m_hasAuxData ? std::make_shared<DMeAuxData>(*other.GetObAuxData()) : nullptr);
    return *this;
}

void DMeVMeta::SetObAuxData(DMeAuxDataPtr data)
{
    if (data)
    {
        AuxDataTable()[this] = std::move(data);
        m_hasAuxData = true;
    }
    else if (m_hasAuxData)
    {
        AuxDataTable().erase(this);
        m_hasAuxData = false;
    }
}

DMeAuxData* DMeVMeta::AuxDataOf(const DMeVMeta* object)
{
    return AuxDataTable().at(object).get();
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
    stream.Write(m_hasAuxData);
    if (m_hasAuxData)
        stream.Write(GetObAuxData()->GetText());
}

void DMeVMeta::Load(DMeStream& stream)
{
    if (stream.Read<bool>())
        SetObAuxData(std::make_shared<DMeAuxData>(stream.Read<std::wstring>()));
    else if (m_hasAuxData)
        SetObAuxData(nullptr);
}

HNxResult DMeVMeta::Clone(DMeVMeta* destination, DMeCloneCommander*) const
{
    *destination = *this;
    destination->m_isMarkedTransient = m_isMarkedTransient;
    return {};
}
