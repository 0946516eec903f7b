#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

/// A loaded module or data file. A handle is never used twice, so a freed one is merely unknown.
using HMODULE = struct ModuleHandle*;

/// A module's load and unload entry. An attach fails by answering 0.
using DllMainFunction = int32_t (*)(HMODULE module, uint32_t reason, void* reserved);

inline constexpr uint32_t DLL_PROCESS_DETACH = 0;
inline constexpr uint32_t DLL_PROCESS_ATTACH = 1;
inline constexpr uint32_t LOAD_LIBRARY_AS_DATAFILE = 2;

/// Attaches a module that is linked into the process. One whose entry refuses is detached at once, and the answer
/// is null. Loading a loaded module only adds a use.
KQ_API HMODULE LoadModule(DllMainFunction entry);
/// Null unless the module is loaded. Adds no use.
KQ_API HMODULE FindModule(DllMainFunction entry);

/// Loads a table of texts; no other flag than LOAD_LIBRARY_AS_DATAFILE is accepted. Null when the file is missing or
/// malformed. Its form is described in data/README.md.
KQ_API HMODULE LoadLibraryExW(std::wstring_view path, uint32_t flags);
/// Empty when the data file has no such text.
KQ_API std::wstring LoadStringW(HMODULE dataFile, uint32_t id);

/// Gives one use back; the last one detaches a module. False for null and for an unknown handle.
KQ_API bool FreeLibrary(HMODULE module);
/// This loader tells no module of threads, so there is nothing to turn off. False for an unknown handle.
KQ_API bool DisableThreadLibraryCalls(HMODULE module);
