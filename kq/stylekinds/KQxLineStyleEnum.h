#pragma once

#include <cstdint>

namespace KQxLineStyleEnum
{

/// The line types that need no definition. The values are line type ids, and are stored.
enum ENativeStylePattern : uint32_t
{
    kContinuous = 28100,
    kDashed,
    kDashedSpace,
    kLongDashedDotted,
    kLongDashedDoubleDotted,
    kLongDashedTripleDotted,
    kDotted,
    kLongDashedShortDashed,
    kLongDashedDoubleShortDashed,
    kDashedDoubleDotted,
    kDashedDotted,
    kDoubleDashedDotted,
    kDoubleDashedDoubleDotted,
    kDashedTripleDotted,
    kDoubleDashedTripleDotted,

    kEnglishContinuous = 28200,
    kUnsupported = 32000,
    kByLayer = 0xFFFFFFFF
};

} // namespace KQxLineStyleEnum
