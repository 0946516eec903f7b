#include "kq/selection/FWxSelection.h"

#include "kq/selection/SelectionHeap.h"
#include "platform/database/DMeVMeta.h"
#include "platform/util/Format.h"

void* FWxSelection::operator new(size_t size)
{
    return SelectionHeap().Allocate(size);
}

void FWxSelection::operator delete(void* memory)
{
    SelectionHeap().Free(memory);
}

int32_t FWxSelection::GetSelectionType() const
{
    return SelectionTypeID();
}

bool FWxSelection::IsKindOf(int32_t selectionType) const
{
    return selectionType == SelectionTypeID();
}

std::wstring FWxSelection::GetTypeNameString(HNxResTypeBase resource)
{
    return HNxUtil::LoadHNxMessage(resource);
}

void FWxSelection::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    HNxSelection::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    if (const DMeVMeta* patient = GetPatient())
        children.AddGroup(L"[Patient]", {patient});
}

void FWxSelection::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    HNxSelection::Dump_Attributes(attributes);
    attributes.Add(L"CanDelete", CanDelete());
    attributes.Add(L"CanRename", CanRename());
    attributes.Add(L"CanActivateViaBrowser", CanActivateViaBrowser());
    attributes.Add(L"IsSelected", m_isSelected);
    attributes.Add(L"DisplayAsBoundingBox", m_displayAsBoundingBox);
    attributes.Add(L"IsModifier", m_isModifier);
    attributes.Add(L"IsValid", m_isValid);
    attributes.Add(L"TypeName", GetTypeName());
    attributes.Add(L"HashKey", HashKey());
    const KrGePoint3d& point = ClosestPoint();
    attributes.Add(L"ClosestPoint", HNx::FormatString16(L"{}, {}, {}", point.x, point.y, point.z));
}
