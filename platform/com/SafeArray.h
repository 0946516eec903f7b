#pragma once

#include "platform/com/Variant.h"

#include <span>
#include <vector>

/// The extent of one dimension: the number of elements and the index of the first.
struct SAFEARRAYBOUND
{
    uint32_t cElements = 0;
    int32_t lLbound = 0;
};

/// An array of any number of dimensions. Each element is held as a variant, of the array's kind unless that is
/// `VT_VARIANT`; the first index runs fastest.
struct SAFEARRAY
{
    VARTYPE elementKind = VT_VARIANT;
    std::vector<SAFEARRAYBOUND> bounds;
    std::vector<ScopedVariant> elements;
};

/// An array of empty elements, which the caller owns. Null without a dimension, and when it would be too large.
KQ_API SAFEARRAY* SafeArrayCreate(VARTYPE elementKind, std::span<const SAFEARRAYBOUND> bounds);
KQ_API void SafeArrayDestroy(SAFEARRAY* array);

/// Copies an element out, over whatever `element` held, or in. There is one index for each dimension.
/// @return `DISP_E_BADINDEX` when the indices name no element.
KQ_API HRESULT SafeArrayGetElement(const SAFEARRAY* array, std::span<const int32_t> indices, VARIANT* element);
KQ_API HRESULT SafeArrayPutElement(SAFEARRAY* array, std::span<const int32_t> indices, const VARIANT& element);
