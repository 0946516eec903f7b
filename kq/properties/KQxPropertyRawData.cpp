/*
 * Reads and writes property values by their exact PROPVARIANT kind, without converting between
 * kinds. A getter answers true only if the held kind is its own. Scalar and bulk setters do
 * nothing when the kind expected for writing differs from the one given, and they report no error.
 * The text and CLSID setters follow their own rules.
 */
#include "kq/properties/KQxProperty.h"
#include "kq/properties/KQxPropertyDates.h"
#include "kq/properties/KQxPropertyManager.h"
#include "platform/documents/UFRxPropertySupport.h"

// The member pointer names the union field that belongs to kind. On a mismatch that field is not
// read and value keeps what the caller put there.
template <class T>
bool KQxProperty::GetScalar(T& value, EProptyFlag selector, VARTYPE kind, T PROPVARIANT::*member) const
{
    const PROPVARIANT& held = Current(selector).Get();
    if (held.vt == kind)
        value = held.*member;
    return held.vt == kind;
}

// The text is filled in for any kind, but the answer is true only for VT_LPWSTR. So false does not
// mean that text is unchanged.
bool KQxProperty::RawDataStringGet(std::wstring& text, EProptyFlag selector) const
{
    const KQxPropVariant& holder = Current(selector);
    if (holder.HasKind())
        text = holder.Text();
    return holder.Kind() == VT_LPWSTR;
}

bool KQxProperty::GetRawDataInt(int32_t& value, EProptyFlag selector) const
{
    return GetScalar(value, selector, VT_I4, &PROPVARIANT::lVal);
}

bool KQxProperty::GetRawDataDouble(double& value, EProptyFlag selector) const
{
    return GetScalar(value, selector, VT_R8, &PROPVARIANT::dblVal);
}

bool KQxProperty::GetRawDataBool(bool& value, EProptyFlag selector) const
{
    VARIANT_BOOL held = VARIANT_FALSE;
    if (!GetScalar(held, selector, VT_BOOL, &PROPVARIANT::boolVal))
        return false;
    // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE and any other value counts as true.
    value = held != VARIANT_FALSE;
    return true;
}

bool KQxProperty::GetRawDataFileTime(FILETIME& value, EProptyFlag selector) const
{
    return GetScalar(value, selector, VT_FILETIME, &PROPVARIANT::filetime);
}

bool KQxProperty::GetRawDataCurrency(CY& value, EProptyFlag selector) const
{
    return GetScalar(value, selector, VT_CY, &PROPVARIANT::cyVal);
}

bool KQxProperty::GetRawDataClsid(GUID& value) const
{
    const PROPVARIANT& held = Current(kOriginal).Get();
    // An empty property leaves value alone, and another kind resets it to GUID(), both with the
    // answer false. A CLSID with a null pointer gives GUID() and true.
    if (held.vt != VT_EMPTY)
        value = held.vt == VT_CLSID && held.puuid ? *held.puuid : GUID();
    return held.vt == VT_CLSID;
}

GUID KQxProperty::RawDataClsid() const
{
    GUID value;
    GetRawDataClsid(value);
    return value;
}

bool KQxProperty::GetRawDataClipData(CLIPDATA& value, EProptyFlag selector) const
{
    const PROPVARIANT& held = Current(selector).Get();
    // Copies the structure but not the data, so pClipData still points into the property and must
    // not be freed or kept past a change of it. On a mismatch value is reset, unlike with scalars.
    value = held.vt == VT_CF && held.pclipdata ? *held.pclipdata : CLIPDATA{};
    return held.vt == VT_CF;
}

bool KQxProperty::GetRawDataBlob(KQxBLOB& value, EProptyFlag selector) const
{
    const PROPVARIANT& held = Current(selector).Get();
    // The blob also points into the property's own memory.
    value = held.vt == VT_BLOB ? KQxBLOB{held.blob.cbSize, held.blob.pBlobData} : KQxBLOB();
    return held.vt == VT_BLOB;
}

void KQxProperty::SetScalar(const PROPVARIANT& value, EProptyFlag selector)
{
    if (KindForWriting(selector) == value.vt)
        PropVariant(value, selector);
}

void KQxProperty::SetRawDataInt(int32_t value, EProptyFlag selector)
{
    SetScalar(ScopedVariant::FromInt(value), selector);
}

void KQxProperty::SetRawDataDouble(double value, EProptyFlag selector)
{
    SetScalar(ScopedVariant::FromDouble(value), selector);
}

void KQxProperty::SetRawDataBool(bool value, EProptyFlag selector)
{
    SetScalar(ScopedVariant::FromBool(value), selector);
}

void KQxProperty::SetRawDataFileTime(FILETIME value, EProptyFlag selector)
{
    SetScalar(ScopedVariant::FromFileTime(value), selector);
}

void KQxProperty::SetRawDataCurrency(CY value, EProptyFlag selector)
{
    SetScalar(ScopedVariant::FromCurrency(value), selector);
}

void KQxProperty::SetToNow(EProptyFlag selector)
{
    const FILETIME now = GetSystemTimeAsFileTime();
    const bool keepsTime = KQP::GetPreTuvoDatePropertyBehavior();
    // Uses the same LocalDayOf as the date migration, so that new and migrated dates are of one
    // form.
    SetRawDataFileTime(keepsTime ? now : KQP::LocalDayOf(now), selector);
}

// A value already held returns early, so the property isn't marked as modified for nothing.
void KQxProperty::SetBulk(const PROPVARIANT& value, EProptyFlag selector, bool isHeldAlready)
{
    if (isHeldAlready || KindForWriting(selector) != value.vt)
        return;
    ForWriting(selector) = value;
    SetStateModified();
}

void KQxProperty::SetRawDataClipData(const CLIPDATA& value, EProptyFlag selector)
{
    CLIPDATA held{};
    // Compares addresses, not bytes: it catches a caller handing back what the getter gave. Equal
    // bytes at another address are written and mark the property.
    const bool isHeldAlready = GetRawDataClipData(held, selector) && held.pClipData == value.pClipData;
    // The variant needs a pointer to a non-const CLIPDATA, hence this copy, which lives only as
    // long as the call.
    CLIPDATA given = value;
    SetBulk({.vt = VT_CF, .pclipdata = &given}, selector, isHeldAlready);
}

void KQxProperty::SetRawDataBlob(const KQxBLOB& value, EProptyFlag selector)
{
    KQxBLOB held;
    const bool isHeldAlready = GetRawDataBlob(held, selector) && held.size == value.size && held.data == value.data;
    SetBulk({.vt = VT_BLOB, .blob = {value.size, const_cast<uint8_t*>(value.data)}}, selector, isHeldAlready);
}

void KQxProperty::RawDataStringSet(std::wstring_view text, EProptyFlag selector)
{
    const ScopedVariant value = ScopedVariant::FromText(text);
    KQxPropVariant& holder = ForWriting(selector);
    // Only non-empty text on a holder of kind VT_LPWSTR is stored. Empty text, or a holder of
    // another kind, ends in Clear.
    if (holder.Kind() == VT_LPWSTR && !text.empty())
        holder = value;
    else
        holder.Clear();
    ValueChanged();
}

void KQxProperty::SetRawDataClsid(const GUID& value)
{
    const ScopedVariant guid = ScopedVariant::FromGuid(value);
    // Sets the kind first, so that the GUID is accepted whatever the property held before.
    ForWriting(kOriginal).Init(PT_Clsid);
    PropVariant(guid);
}

void KQxProperty::RevGuid()
{
    // Read before Init replaces the value, since the callback needs the old GUID along with the
    // new one.
    const GUID oldGuid = RawDataClsid();
    const GUID newGuid = GUID::Random();
    KQxPropVariant& holder = ForWriting(kOriginal);
    holder.Init(PT_Clsid);
    holder = ScopedVariant::FromGuid(newGuid);

    // Called once the new GUID is in place. Supports of other types are not told.
    if (auto* support = dynamic_cast<UFRxPropertySupport*>(PropertyManager()->PropertySupport()))
        support->RevGuidCallback(PropID(), oldGuid, newGuid);
    SetStateModified();
}
