#pragma once

namespace quorvane::platform::assets
{

/// These load their libraries, and the core library that both stand on, through the delay loader.
/// @return false when one is not installed; the next call tries again.
bool LoadAssetApi();
bool LoadMaterialXConverter();

} // namespace quorvane::platform::assets
