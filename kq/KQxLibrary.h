#pragma once

#include "platform/os/Modules.h"
#include "platform/util/HNxGUID.h"

struct DelayLoadInfo;

/// The GUID that every meta type of the library carries.
inline constexpr HNxGUID kKQxLibraryGuid("A9F13F06-4B64-EA0B-1516-6E9093E4AEBB");

/// The load and unload entry. A host fills the platform's settings and then calls `LoadModule(DllMain)`, which gives
/// null when the language pack lacks the library's texts. `FreeLibrary` unloads.
KQ_API int32_t DllMain(HMODULE module, uint32_t reason, void* reserved);

/// Loads and registers the library's texts from the current language pack.
bool LoadResourceLibrary();

/// Attaches the asset platform and its converter when they are first used.
void* DelayLoadHook(uint32_t notification, const DelayLoadInfo* info);
