#include "kq/properties/KQxPropVariant.h"

#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr std::pair<eKQxPropertyType, VARTYPE> kKinds[] = {
    {PT_String, VT_LPWSTR},   {PT_Integer, VT_I4},  {PT_Double, VT_R8},   {PT_Boolean, VT_BOOL},
    {PT_Date, VT_FILETIME},   {PT_ClipData, VT_CF}, {PT_Currency, VT_CY}, {PT_Clsid, VT_CLSID},
    {PT_Variant, VT_VARIANT}, {PT_Blob, VT_BLOB},
};

bool IsText(VARTYPE kind)
{
    return kind == VT_BSTR || kind == VT_LPSTR || kind == VT_LPWSTR;
}

VARTYPE HolderKindFor(VARTYPE kind)
{
    return IsText(kind) ? VARTYPE{VT_LPWSTR} : kind;
}

bool IsSingleValue(const PROPVARIANT& value)
{
    return (value.vt & (VT_VECTOR | VT_ARRAY | VT_BYREF)) == 0;
}

std::optional<std::wstring> TextOf(const PROPVARIANT& value)
{
    if (value.vt == VT_BSTR && value.bstrVal)
        return std::wstring(BstrView(value.bstrVal));
    if (value.vt == VT_LPSTR && value.pszVal)
        return HNx::MakeWideString(value.pszVal);
    if (value.vt == VT_LPWSTR && value.pwszVal)
        return value.pwszVal;
    if (value.vt == VT_CLSID && value.puuid)
        return value.puuid->ToBracedString();
    return std::nullopt;
}

/// Whether a blob, a picture or a GUID is there at all.
bool HasData(const PROPVARIANT& value)
{
    switch (value.vt)
    {
    case VT_BLOB:
        return value.blob.cbSize != 0 && value.blob.pBlobData;
    case VT_CF:
        return value.pclipdata && value.pclipdata->cbSize >= CLIPDATA::kFormatSize && value.pclipdata->pClipData;
    case VT_CLSID:
        return value.puuid != nullptr;
    default:
        return false;
    }
}

ByteView DataOf(const PROPVARIANT& value)
{
    if (value.vt == VT_BLOB)
        return {value.blob.pBlobData, value.blob.cbSize};
    if (value.vt == VT_CF)
        return {value.pclipdata->pClipData, value.pclipdata->cbSize - CLIPDATA::kFormatSize};
    return {reinterpret_cast<const uint8_t*>(value.puuid), sizeof(GUID)};
}

} // namespace

eKQxPropertyType KQxPropVariant::PropertyValueType(const PROPVARIANT& value)
{
    for (const auto& [valueType, kind] : kKinds)
    {
        if (kind == HolderKindFor(value.vt) && kind != VT_VARIANT)
            return valueType;
    }
    return PT_Unknown;
}

void KQxPropVariant::Init(eKQxPropertyType valueType)
{
    const auto* found = HNx::FindRow(kKinds, valueType, &std::pair<eKQxPropertyType, VARTYPE>::first);
    InitKind(found ? found->second : VARTYPE{VT_EMPTY});
}

void KQxPropVariant::InitKind(VARTYPE kind)
{
    m_value.Clear();
    m_value.vt = HolderKindFor(kind & VT_TYPEMASK);
    m_textCapacity = 0;
}

KQxPropVariant& KQxPropVariant::operator=(const KQxPropVariant& other)
{
    // A text that came from a BSTR may hold zeros, at which the copy of a PROPVARIANT would stop.
    m_value = other.m_textCapacity == 0 ? other.m_value : ScopedVariant::FromText(other.Text());
    m_textCapacity = other.m_textCapacity;
    return *this;
}

KQxPropVariant& KQxPropVariant::operator=(const PROPVARIANT& source)
{
    KQxPropVariant copy;
    copy.InitKind(Kind() == VT_VARIANT && IsSingleValue(source) ? source.vt : Kind());
    if (IsSingleValue(source))
        copy.Take(source);
    m_value = std::move(copy.m_value);
    m_textCapacity = copy.m_textCapacity;
    return *this;
}

void KQxPropVariant::Take(const PROPVARIANT& source)
{
    if (Kind() == VT_LPWSTR)
    {
        if (const std::optional<std::wstring> text = TextOf(source))
            TakeText(*text);
    }
    else if (ScalarSize(Kind()) > 0 && ScalarSize(source.vt) > 0)
    {
        TakeScalar(source);
    }
    else if (Kind() == source.vt && HasData(source))
    {
        m_value = ScopedVariant(source);
    }
}

void KQxPropVariant::TakeText(std::wstring_view text)
{
    m_value = ScopedVariant::FromText(text);
    m_textCapacity = text.size() + 1;
}

void KQxPropVariant::TakeScalar(const PROPVARIANT& source)
{
    int64_t bits = 0;
    if (source.vt == VT_I2)
        bits = source.iVal;
    else
        std::memcpy(&bits, source.words, ScalarSize(source.vt));
    std::memcpy(m_value.words, &bits, ScalarSize(Kind()));
}

bool KQxPropVariant::Compatible(const PROPVARIANT& source) const
{
    if (!IsSingleValue(source))
        return false;
    if (Kind() == VT_VARIANT)
        return true;
    if (source.vt == VT_I2 || source.vt == VT_I4)
        return Kind() == VT_I4 || Kind() == VT_BOOL;
    if (source.vt == VT_CLSID && Kind() == VT_LPWSTR)
        return true;
    return PropertyValueType(source) != PT_Unknown && PropertyValueType(source) == PropertyValueType();
}

bool KQxPropVariant::IsEqual(const KQxPropVariant& other) const
{
    if (Kind() != other.Kind())
        return false;
    if (Kind() == VT_LPWSTR)
        return m_textCapacity == other.m_textCapacity && Text() == other.Text();
    if (!HasData(m_value) || !HasData(other.m_value))
        return std::ranges::equal(m_value.words, other.m_value.words);
    if (Kind() == VT_CF && m_value.pclipdata->ulClipFmt != other.m_value.pclipdata->ulClipFmt)
        return false;
    return std::ranges::equal(DataOf(m_value), DataOf(other.m_value));
}

bool KQxPropVariant::IsNull() const
{
    switch (Kind())
    {
    case VT_I4:
    case VT_CY:
    case VT_BOOL:
    case VT_FILETIME:
        return m_value.words[0] == 0;
    case VT_R8:
        return m_value.dblVal == 0.0;
    case VT_VARIANT:
        return true;
    case VT_LPWSTR:
        return Text().empty();
    case VT_BLOB:
    case VT_CF:
        return !HasData(m_value);
    case VT_CLSID:
        return !m_value.puuid || m_value.puuid->IsNull();
    default:
        return false;
    }
}

std::wstring_view KQxPropVariant::Text() const
{
    return m_textCapacity == 0 ? std::wstring_view() : std::wstring_view(m_value.pwszVal, m_textCapacity - 1);
}
