#include "kq/properties/KQxPropertyEvent.h"
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertySet.h"
#include "platform/interfaces/KQxPropertySupport.h"

HRESULT KQxPropertySet::Write(DMePropertyMgr& accessor)
{
    if (IsStateClean() && !KQxPersistPropertyOverride::On())
        return S_OK;
    if (IsStateDeleted())
        return accessor.DeletePropertySet();
    // The ids of new properties might be those of stored ones that were never seen.
    if (m_readFailed && CanCreateCustomProperties() && !IsStateClean())
        return STG_E_READFAULT;

    // A set that was made clean because the document that was read lacked it is named like every other once this write
    // brings it into being. One that stores nothing stays out of the file.
    const bool isNameOwed = IsStateCreated() || IsNameChanged();
    const bool isNameOwedOnceStored = !isNameOwed && !accessor.ExistsOnDisk(FmTid());
    HRESULT result = isNameOwed ? WriteName(accessor) : S_OK;
    for (const auto& property : m_properties.All())
    {
        if (Succeeded(result) && !property->Volatile())
            result = WriteProperty(accessor, *property);
    }
    if (Succeeded(result) && isNameOwedOnceStored && accessor.ExistsOnDisk(FmTid()))
        result = WriteName(accessor);
    return result;
}

HRESULT KQxPropertySet::WriteName(DMePropertyMgr& accessor)
{
    const HRESULT result = accessor.WriteProperty(KQP::kSetName, InternalName());
    return Failed(result) ? result : accessor.WritePropertyName(KQP::kSetName, L"Property Set Name");
}

HRESULT KQxPropertySet::WriteProperty(DMePropertyMgr& accessor, KQxProperty& property)
{
    if (IsStateCreated() && !property.IsStateCreated())
        property.ResetStateUndoSave();
    if (property.IsStateDeleted())
        return property.RemoveFromStorage(accessor);

    // A standard set does not store empty values. A wrapper's does, so that they hide the root's.
    if (!CanCreateCustomProperties() && property.HoldsNull())
    {
        if (property.IsStateModified() && (property.ReallyRead() || property.MarkedForDelete()))
            return property.RemoveFromStorage(accessor);
        if (!IsWrappedSet() || property.MarkedForDelete())
            return S_OK;
    }
    const bool isOwed = property.IsStateCreated() || property.IsStateModified() ||
                        (KQxPersistPropertyOverride::On() && property.m_override.HasKind());
    return isOwed ? property.Write(accessor) : S_OK;
}

void KQxPropertySet::SetDirty()
{
    SetStateModified();
    SetStateCreated();
    for (const auto& property : m_properties.All())
    {
        if (!property->Volatile())
            property->SetStateModified();
    }
}

void KQxPropertySet::SetClean()
{
    // An unread set takes its revision when it is read. Reading it now could migrate dates that would never be saved.
    if (PropertiesAvailable())
        StoreRevisionInfo();
    SetStateClean();
    m_properties.DestroyDeleted();
    for (const auto& property : m_properties.All())
        property->SetClean();
}

KQxProperty* KQxPropertySet::FindRevisionProperty(const KQxPropertyType* type)
{
    if (m_manager->IsVirtualComponentManager())
        return m_manager->GetParent()->RawProperty(type);
    KQxProperty* own = type->PropertyTypeSet() == m_typeSet ? Property(type) : nullptr;
    return own ? own : m_manager->RawProperty(type);
}

void KQxPropertySet::FindPropertyAndUpdateGuidWithIt(const KQxPropertyType* revisionType)
{
    KQxProperty* revision = FindRevisionProperty(revisionType);
    if (!revision)
        return;
    if (revision->PropertyValueType(KQxProperty::kOriginal) == PT_String)
        revision->ChangeTypeAndValue(PT_Clsid, revision->Formula());

    KQxPropertySupport* support = m_manager->PropertySupport();
    if (support && support->MakingTempPropChanges())
        revision->RevGuid();
    else
        KQxPropertyEvent(revision, ePropertyEvent::kRevision).Announce([revision] { revision->RevGuid(); });
}

GUID KQxPropertySet::ReadRevisionClsid(bool reread)
{
    const KQxPropertyType* type = m_typeSet->RevisionPropertyType();
    if (!type)
        return {};
    const KQxProperty* revision = FindRevisionProperty(type);
    if (m_manager->IsKnownNotOnDisk())
        return m_persistedRevision;
    if (!revision)
        return {};
    if (!reread || !m_manager->IsOnDisk())
        return revision->RawDataClsid();

    // What a failed read leaves matches nothing.
    GUID stored = GUID::Random();
    revision->PropertySet()->ReReadClsid(*revision, stored);
    return stored;
}

HRESULT KQxPropertySet::ReReadClsid(const KQxProperty& property, GUID& value)
{
    const KQxPropertyManager::PositionedAccessor accessor(m_manager, FmTid());
    if (accessor->LastError() == STG_E_FILENOTFOUND)
        value = {};
    return accessor->Succeeded() ? property.ReReadClsid(*accessor, value) : accessor->LastError();
}

bool KQxPropertySet::CheckRevisionInfo()
{
    return m_persistedRevision.IsNull() || ReadRevisionClsid(true) == m_persistedRevision;
}
