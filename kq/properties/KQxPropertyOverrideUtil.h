#pragma once

#include "platform/com/Variant.h"

class KQxProperty;

namespace KQxPropertyOverrideUtil
{

/// Leaves every kind but `VT_I4` alone.
KQ_API void PropVariantIntToDouble(PROPVARIANT& value);

/// Turns the original and the override of an integer property into the same numbers as doubles.
KQ_API void PropertyTypeChangeIntToDouble(KQxProperty* property);

} // namespace KQxPropertyOverrideUtil
