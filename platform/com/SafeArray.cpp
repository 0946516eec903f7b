/*
 * Stores arrays of any number of dimensions as one flat vector of variants. Reading and writing
 * both turn their indices into a position through the same bounds check, and elements are copied
 * deeply in either direction.
 */
#include "platform/com/SafeArray.h"

#include <optional>

namespace
{

constexpr uint64_t kMaxElements = 1 << 26;

std::optional<size_t> PositionOf(const SAFEARRAY& array, std::span<const int32_t> indices)
{
    if (indices.size() != array.bounds.size())
        return std::nullopt;
    // Works from the last dimension to the first, so the first index runs fastest. With extents 2
    // and 3 and lower bounds 0, indices {1, 2} give 2, then 2 * 2 + 1 = 5.
    size_t position = 0;
    for (size_t dimension = indices.size(); dimension-- > 0;)
    {
        const SAFEARRAYBOUND& bound = array.bounds[dimension];
        // In 64 bits, because the difference of two 32-bit values may not fit in 32.
        const int64_t offset = int64_t{indices[dimension]} - bound.lLbound;
        if (offset < 0 || offset >= bound.cElements)
            return std::nullopt;
        position = position * bound.cElements + static_cast<size_t>(offset);
    }
    return position;
}

} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE elementKind, std::span<const SAFEARRAYBOUND> bounds)
{
    if (bounds.empty())
        return nullptr;
    uint64_t count = 1;
    for (const SAFEARRAYBOUND& bound : bounds)
    {
        // Checking after each step keeps the product from overflowing: at most 2^26 times a 32-bit
        // extent fits easily. An extent of 0 gives an array without elements.
        count *= bound.cElements;
        if (count > kMaxElements)
            return nullptr;
    }

    ScopedVariant blank;
    if (elementKind != VT_VARIANT)
        blank.vt = elementKind;
    return new SAFEARRAY{elementKind, {bounds.begin(), bounds.end()}, std::vector(count, blank)};
}

void SafeArrayDestroy(SAFEARRAY* array)
{
    delete array;
}

HRESULT SafeArrayGetElement(const SAFEARRAY* array, std::span<const int32_t> indices, VARIANT* element)
{
    if (!array || !element)
        return E_INVALIDARG;
    const auto position = PositionOf(*array, indices);
    if (!position)
        return DISP_E_BADINDEX;
    PropVariantCopy(element, &array->elements[*position]);
    return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, std::span<const int32_t> indices, const VARIANT& element)
{
    if (!array)
        return E_INVALIDARG;
    // Kinds must be equal; nothing is converted.
    if (array->elementKind != VT_VARIANT && array->elementKind != element.vt)
        return DISP_E_TYPEMISMATCH;
    const auto position = PositionOf(*array, indices);
    if (!position)
        return DISP_E_BADINDEX;
    array->elements[*position] = ScopedVariant(element);
    return S_OK;
}
