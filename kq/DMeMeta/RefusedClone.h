#pragma once

#include "platform/util/HNxException.h"

/// For the Clone of a class that the database must not copy.
[[noreturn]] inline void RefuseClone(const char* source, int32_t line)
{
    constexpr uint32_t kCannotBeCloned = 0xE0020325;
    HNxException::Throw({source, kCannotBeCloned, line});
}
