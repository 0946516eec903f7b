/*
 * Copies, frees and builds variants. `Unshare` and `Free` are the two halves of ownership and must
 * treat each kind alike, or copies leak or are freed twice. Copying duplicates the plain record
 * and then unshares it; `ScopedVariant` builds its copies, clearing and factories on these
 * functions.
 */
#include "platform/com/Variant.h"

#include "platform/com/SafeArray.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/Unknown.h"
#include "platform/util/HNxGUID.h"

#include <new>
#include <utility>

namespace
{

// Tested before any switch on the kind: `VT_ARRAY | VT_BSTR` equals no single case and would be
// handled as a blob.
bool HoldsArray(const PROPVARIANT& value)
{
    return (value.vt & (VT_ARRAY | VT_VECTOR)) != 0;
}

// By-reference values are borrowed, even with an array flag. `VT_VARIANT` needs its own test, as
// `ScalarSize` answers -1 for it.
bool OwnsNothing(const PROPVARIANT& value)
{
    return (value.vt & VT_BYREF) != 0 || value.vt == VT_VARIANT || ScalarSize(value.vt) >= 0;
}

template <class T>
T* CopyRecord(const T* record)
{
    return record ? static_cast<T*>(CoTaskMemCopy(record, sizeof(T))) : nullptr;
}

uint8_t* CopyBlock(const uint8_t* block, size_t size)
{
    return block ? static_cast<uint8_t*>(CoTaskMemCopy(block, size)) : nullptr;
}

BSTR CopyBstr(std::wstring_view text)
{
    BSTR copy = MakeBstr(text);
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

CLIPDATA* CopyClipData(const CLIPDATA* clip)
{
    // Frees the new record if copying the data throws. Until the pointer is replaced below, it
    // still refers to the source's data.
    TaskMemoryPtr<CLIPDATA> copy(CopyRecord(clip));
    if (copy)
    {
        // A size of 10 means 6 bytes of data; below 4 the subtraction would wrap.
        const bool hasData = clip->cbSize >= CLIPDATA::kFormatSize;
        copy->pClipData = hasData ? CopyBlock(clip->pClipData, clip->cbSize - CLIPDATA::kFormatSize) : nullptr;
    }
    return copy.release();
}

/// Gives a variant that shares another's value a copy of its own.
void Unshare(PROPVARIANT& value)
{
    // The pointers still belong to the source here, so they are replaced and not freed.
    if (OwnsNothing(value))
        return;
    if (HoldsArray(value))
    {
        value.parray = value.parray ? new SAFEARRAY(*value.parray) : nullptr;
        return;
    }
    switch (value.vt)
    {
    case VT_BSTR:
        // Uses the stored length, so zeros inside survive; the two terminated kinds below end at
        // their first zero.
        value.bstrVal = value.bstrVal ? CopyBstr(BstrView(value.bstrVal)) : nullptr;
        break;
    case VT_LPSTR:
        value.pszVal = value.pszVal ? CoTaskMemCopyText(value.pszVal) : nullptr;
        break;
    case VT_LPWSTR:
        value.pwszVal = value.pwszVal ? CoTaskMemCopyText(value.pwszVal) : nullptr;
        break;
    case VT_CLSID:
        value.puuid = CopyRecord(value.puuid);
        break;
    case VT_CF:
        value.pclipdata = CopyClipData(value.pclipdata);
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH: // An interface begins with its IUnknown.
        // The object itself is not duplicated; the copy holds one more reference.
        if (value.punkVal)
            value.punkVal->AddRef();
        break;
    // Every other owning kind is taken as a size and a block, `VT_BLOB` among them.
    default:
        value.blob.pBlobData = CopyBlock(value.blob.pBlobData, value.blob.cbSize);
    }
}

void Free(const PROPVARIANT& value)
{
    if (OwnsNothing(value))
        return;
    if (HoldsArray(value))
        return SafeArrayDestroy(value.parray);
    switch (value.vt)
    {
    case VT_BSTR:
        return SysFreeString(value.bstrVal);
    case VT_LPSTR:
        return CoTaskMemFree(value.pszVal);
    case VT_LPWSTR:
        return CoTaskMemFree(value.pwszVal);
    case VT_CLSID:
        return CoTaskMemFree(value.puuid);
    case VT_CF:
        // The data goes first, because its address is in the record.
        if (value.pclipdata)
            CoTaskMemFree(value.pclipdata->pClipData);
        return CoTaskMemFree(value.pclipdata);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (value.punkVal)
            value.punkVal->Release();
        return;
    default:
        return CoTaskMemFree(value.blob.pBlobData);
    }
}

// Stores the value as it is, so a pointer passed in becomes the variant's to free. The kind must
// fit the member.
template <class T>
ScopedVariant Make(VARTYPE kind, T PROPVARIANT::*member, T value)
{
    ScopedVariant variant;
    variant.vt = kind;
    variant.*member = value;
    return variant;
}

} // namespace

// A kind with a flag added matches no case and gives -1. Empty and null give 0, which still counts
// as a scalar.
int ScalarSize(VARTYPE kind)
{
    switch (kind)
    {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_FILETIME:
        return 8;
    default:
        return -1;
    }
}

void PropVariantClear(PROPVARIANT* value)
{
    // Emptied before the old value is freed, so a `Release` that leads back to this variant finds
    // nothing to free again.
    Free(std::exchange(*value, PROPVARIANT()));
}

void PropVariantCopy(PROPVARIANT* destination, const PROPVARIANT* source)
{
    // Completed in a local, so the destination stays unchanged if copying throws.
    PROPVARIANT copy = *source;
    Unshare(copy);
    *destination = copy;
}

ScopedVariant& ScopedVariant::operator=(ScopedVariant other) noexcept
{
    // The old value leaves with `other` and is freed there. Swapping as `PROPVARIANT` matters:
    // swapping whole `ScopedVariant` objects would call this operator again without end.
    std::swap<PROPVARIANT>(*this, other);
    return *this;
}

ScopedVariant ScopedVariant::FromInt(int32_t value)
{
    return Make(VT_I4, &PROPVARIANT::lVal, value);
}

ScopedVariant ScopedVariant::FromDouble(double value)
{
    return Make(VT_R8, &PROPVARIANT::dblVal, value);
}

ScopedVariant ScopedVariant::FromBool(bool value)
{
    return Make(VT_BOOL, &PROPVARIANT::boolVal, value ? VARIANT_TRUE : VARIANT_FALSE);
}

ScopedVariant ScopedVariant::FromCurrency(CY value)
{
    return Make(VT_CY, &PROPVARIANT::cyVal, value);
}

ScopedVariant ScopedVariant::FromFileTime(const FILETIME& value)
{
    return Make(VT_FILETIME, &PROPVARIANT::filetime, value);
}

ScopedVariant ScopedVariant::FromGuid(const HNxGUID& value)
{
    return Make(VT_CLSID, &PROPVARIANT::puuid, CopyRecord(&value));
}

ScopedVariant ScopedVariant::FromBstr(std::wstring_view text)
{
    return Make(VT_BSTR, &PROPVARIANT::bstrVal, CopyBstr(text));
}

ScopedVariant ScopedVariant::FromText(std::wstring_view text)
{
    return Make(VT_LPWSTR, &PROPVARIANT::pwszVal, CoTaskMemCopyText(text));
}

ScopedVariant ScopedVariant::FromText(std::string_view text)
{
    return Make(VT_LPSTR, &PROPVARIANT::pszVal, CoTaskMemCopyText(text));
}

ScopedVariant ScopedVariant::FromDispatch(IDispatch* object)
{
    ScopedVariant variant = Make(VT_DISPATCH, &PROPVARIANT::pdispVal, object);
    // `Make` stored the pointer uncounted; this adds the reference that clearing later releases.
    Unshare(variant);
    return variant;
}

ScopedVariant ScopedVariant::FromArray(SAFEARRAY* array)
{
    // An array of `VT_I4` gets kind 0x2003; a null one counts as an array of variants.
    return Make(VT_ARRAY | (array ? array->elementKind : VARTYPE{VT_VARIANT}), &PROPVARIANT::parray, array);
}

PROPVARIANT* ScopedVariant::Receive()
{
    // Needed because a filling call such as `PropVariantCopy` overwrites without freeing.
    Clear();
    return this;
}

PROPVARIANT ScopedVariant::Detach() noexcept
{
    return std::exchange<PROPVARIANT>(*this, PROPVARIANT());
}
