/*
 * Makes variants of various kinds for tests, from plain numbers, text, bytes and lists of other
 * variants.
 */
#pragma once

#include "platform/com/SafeArray.h"
#include "platform/util/Bytes.h"

/// A number of a kind that ScopedVariant has no maker for.
template <class T>
ScopedVariant Number(VARTYPE kind, T PROPVARIANT::*member, std::type_identity_t<T> number)
{
    ScopedVariant value;
    value.vt = kind;
    value.*member = number;
    return value;
}

inline ScopedVariant Text(std::wstring_view text)
{
    return ScopedVariant::FromText(text);
}

inline ScopedVariant Blob(Bytes bytes)
{
    return ScopedVariant(PROPVARIANT{.vt = VT_BLOB, .blob = {static_cast<uint32_t>(bytes.size()), bytes.data()}});
}

inline ScopedVariant Picture(Bytes bytes, int32_t format = 0)
{
    // The size in a CLIPDATA counts the format field too: 10 bytes of data give 10 + kFormatSize.
    CLIPDATA clip{static_cast<uint32_t>(bytes.size()) + CLIPDATA::kFormatSize, format, bytes.data()};
    return ScopedVariant(PROPVARIANT{.vt = VT_CF, .pclipdata = &clip});
}

inline ScopedVariant Vector(VARTYPE kind, std::vector<ScopedVariant> elements)
{
    // The count is taken before elements is moved from; the lower bound is 0.
    const SAFEARRAYBOUND bound{static_cast<uint32_t>(elements.size()), 0};
    ScopedVariant value = ScopedVariant::FromArray(new SAFEARRAY{kind, {bound}, std::move(elements)});
    // Replaces the type that FromArray set, so that the value reads as a vector.
    value.vt = VT_VECTOR | kind;
    return value;
}
