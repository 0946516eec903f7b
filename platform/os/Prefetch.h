#pragma once

namespace HNx
{

/// Hints that the memory will soon be read. Any address is allowed.
inline void Prefetch(const void* address)
{
    __builtin_prefetch(address);
}

} // namespace HNx
