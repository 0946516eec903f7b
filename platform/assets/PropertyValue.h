#pragma once

#include "platform/assets/AssetSchema.h"

namespace quorvane::platform::assets
{

/// Gives the data the value interface of the property's type. Both must outlive the result.
std::unique_ptr<IValue> MakeValue(const PropertyDefinition& property, ValueData& data, bool inTexture);

} // namespace quorvane::platform::assets
