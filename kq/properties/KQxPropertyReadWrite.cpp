/*
 * Moves a property's value between memory and property storage, on demand or as part of a set's
 * read and write. A stored value is either the original alone or a pair of override and original:
 * _read splits the pair and ValueToStore merges it again. m_read records that a read was
 * attempted, while m_reallyRead records that a stored value was accepted or written, which later
 * decides whether the property may simply be dropped.
 */
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertySet.h"
#include "platform/interfaces/KQxPropertySupport.h"
#include "platform/os/Diagnostics.h"
#include "platform/storage/KQxPropVariantUtil.h"

bool KQxProperty::NeedsRead() const
{
    // A volatile property is read again on each request. Any other is read at most once, and not
    // at all if it was created in memory or the manager is not on disk.
    return Volatile() || (!m_read && !IsStateCreated() && PropertyManager()->IsOnDisk());
}

void KQxProperty::ReadNonCachedData() const
{
    if (!NeedsRead())
        return;

    // To its callers the property has had this value all along.
    auto& self = const_cast<KQxProperty&>(*this);
    // Any result but S_OK, success codes included, resets the value to its declared type and drops
    // the override. m_read is set either way, so a failed read is not repeated unless the property
    // is volatile.
    if (m_set->ReadNonCachedData(self) != S_OK)
    {
        self.m_original.Init(PropertyValueType());
        self.m_override.InitKind(VT_EMPTY);
    }
    self.m_read = true;
}

HRESULT KQxProperty::Read(DMePropertyMgr& accessor, bool migrating, bool deferNonCached)
{
    // A deferred read leaves m_read unset, so NeedsRead can still ask for the value later. A
    // migration never defers.
    if (!Cached() && deferNonCached && !migrating && PropertyManager()->DeferPropertyCreation())
        return S_OK;
    return _read(accessor, PropID());
}

HRESULT KQxProperty::ReadStoredValue(DMePropertyMgr& accessor, PROPID id, ScopedVariant& value) const
{
    const HRESULT result = accessor.ReadProperty(id, value);
    if (result == S_OK && m_original.Kind() == VT_CLSID && value.vt == VT_LPWSTR)
    {
        OutputDebugStringW(L"KQxProperty Warning: Failed to read revision ID because it was stored as a string.  "
                           L"Using nil UUID instead.\n");
        value = ScopedVariant::FromGuid({});
    }
    return result;
}

HRESULT KQxProperty::_read(DMePropertyMgr& accessor, PROPID id)
{
    m_read = true;
    ScopedVariant stored;
    // A success code other than S_OK means there is nothing to take: the value stays as it was and
    // the caller sees S_OK.
    if (const HRESULT result = ReadStoredValue(accessor, id, stored); result != S_OK)
        return Failed(result) ? result : S_OK;

    ScopedVariant overriding;
    ScopedVariant original;
    const bool isPair = KQxPropVariantUtil::SplitPropVariants(stored, &overriding, &original);
    // In a custom property, a pair that begins with what cannot be an override is another program's array.
    if (isPair && (!m_ownedType || overriding.vt == VT_EMPTY || PropVariantSupported(overriding)))
    {
        TakeStoredOriginal(std::move(original));
        TakeStoredOverride(overriding);
    }
    else
    {
        TakeStoredOriginal(std::move(stored));
    }
    return S_OK;
}

void KQxProperty::TakeStoredOriginal(ScopedVariant stored)
{
    // Only the type tag changes. Both types share the same 32 bits of the union, so a stored 5
    // stays 5.
    if (m_ownedType && stored.vt == VT_UI4)
        stored.vt = VT_I4;
    if (m_original.Compatible(stored) && (m_original.Kind() != VT_VARIANT || PropVariantSupported(stored)))
    {
        m_original = stored;
        m_reallyRead = true;
    }
    else if (m_ownedType)
    {
        // Kept so that ValueToStore writes it back in place of m_original. A predefined property
        // ignores an incompatible value instead.
        m_foreignValue = std::move(stored);
    }
}

void KQxProperty::TakeStoredOverride(const PROPVARIANT& stored)
{
    if (!PropVariantSupported(stored))
        return;
    // Without a kind of its own yet, the override adopts the stored one, so the check below
    // compares against that.
    if (!m_override.HasKind())
        m_override.InitKind(stored.vt);
    if (m_override.Compatible(stored))
    {
        m_override = stored;
        m_reallyRead = true;
    }
    if (m_ownedType)
        m_ownedType->PropertyValueType(KQxPropVariant::PropertyValueType(stored));
}

HRESULT KQxProperty::ReReadClsid(DMePropertyMgr& accessor, GUID& value) const
{
    ScopedVariant stored;
    const HRESULT result = ReadStoredValue(accessor, PropID(), stored);
    // Leaves the property itself untouched. A missing or differently typed entry gives the nil
    // GUID, while a failure leaves the caller's value alone.
    if (Succeeded(result))
        value = stored.vt == VT_CLSID && stored.puuid ? *stored.puuid : GUID();
    return result;
}

ScopedVariant KQxProperty::ValueToStore()
{
    KQxPropertySupport* support = PropertyManager()->PropertySupport();
    // Without override support the override becomes the original. The foreign value must go too,
    // or it would be stored instead of that new original.
    if (m_override.HasKind() && !(support && support->SupportPropertyOverride()))
    {
        m_original = m_override;
        m_override.InitKind(VT_EMPTY);
        m_foreignValue.Clear();
    }

    const PROPVARIANT& original = m_foreignValue.vt == VT_EMPTY ? m_original.Get() : m_foreignValue;
    if (!m_override.HasKind())
        return ScopedVariant(original);
    ScopedVariant merged;
    KQxPropVariantUtil::MergePropVariants(&merged, m_override.Get(), original);
    return merged;
}

HRESULT KQxProperty::Write(DMePropertyMgr& accessor)
{
    if (IsStateDeleted() || !(IsStateCreated() || IsStateModified() || KQxPersistPropertyOverride::On()))
        return S_OK;

    const HRESULT result = accessor.WriteProperty(PropID(), ValueToStore());
    if (Failed(result))
        return result;
    // Set before the name is written: the value is in storage by now, even if naming it fails.
    m_reallyRead = true;
    if (!m_ownedType)
        return result;
    // Internal name "a" with display name "b" is stored as "+a+b", the form that SplitName takes
    // apart; equal names are stored once.
    return accessor.WritePropertyName(PropID(),
                                      Name() == InternalName() ? Name() : L"+" + InternalName() + L"+" + Name());
}

HRESULT KQxProperty::RemoveFromStorage(DMePropertyMgr& accessor)
{
    const HRESULT result = accessor.DeleteProperty(PropID());
    if (Succeeded(result))
        m_reallyRead = false;
    return result;
}

void KQxProperty::HideUnlessStored()
{
    PrepareToWrite();
    if (m_reallyRead)
        return;
    m_original.Clear();
    m_override.InitKind(VT_EMPTY);
    m_markedForDelete = true;
}
