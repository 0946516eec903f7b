#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace HNx
{

/// The folder "kq" beside the platform's shared library, wherever that was loaded from, with a closing separator.
KQ_API std::wstring GetDataFolder();

/// Runs the running program anew with these arguments, and waits for it.
/// @return whether it ended with the status 0.
KQ_API bool RunThisProgram(std::vector<std::string> arguments);

/// From the system's source of randomness. Small requests take their bytes from a block that one call to the system
/// draws for the thread. A child that copies the process, however it was made, finds that block empty and draws its
/// own; one that shares the parent's memory while the parent waits (vfork, posix_spawn) draws from the parent's block,
/// which then no longer holds what the child took. Where the kernel cannot empty the block in a child, the thread keeps
/// none and draws every request from the system.
KQ_API void FillRandom(std::span<uint8_t> bytes);

/// Also true for one type seen from two modules.
inline bool type_info_Equals(const std::type_info& a, const std::type_info& b)
{
    return a == b;
}

/// As it is written in source code.
KQ_API std::string TypeName(const std::type_info& type);

} // namespace HNx

namespace HNxUtil
{

/// Empty when the variable is not set.
KQ_API std::wstring GetEnvVar(std::wstring_view name);
/// A variable that is set to nothing counts as not defined.
KQ_API bool IsEnvVarDefined(std::wstring_view name);

} // namespace HNxUtil
