#pragma once

#include <cstdint>

namespace KQx
{

/// What a host object is. Every other value is the host's to define.
enum ObjectTypeEnum : int32_t
{
    kUnknownObjectType = 0x7F00000D
};

} // namespace KQx
