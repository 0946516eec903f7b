#pragma once

#include "platform/com/Variant.h"

/// A property with an override is stored as one value: an array of two variants, the override and the original.
namespace KQxPropVariantUtil
{

/// What `merged` held is overwritten, not freed.
KQ_API void MergePropVariants(PROPVARIANT* merged, const PROPVARIANT& overriding, const PROPVARIANT& original);

/// Copies the two parts out. False, with both left alone, when the stored value has no override.
KQ_API bool SplitPropVariants(const PROPVARIANT& stored, PROPVARIANT* overriding, PROPVARIANT* original);

} // namespace KQxPropVariantUtil
