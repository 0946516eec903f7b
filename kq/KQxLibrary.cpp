#include "kq/KQxLibrary.h"

#include "kq/StartUp.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/properties/KQxPropMgrCache.h"
#include "kq/properties/KQxProperty.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/os/Diagnostics.h"
#include "platform/util/HNxDelayLoader.h"
#include "platform/util/Messages.h"

#include <optional>
#include <utility>

namespace
{

constexpr uint32_t kDataFileLibraryNumber = 47;

HMODULE g_resourceLibrary = nullptr;
/// What it attached is detached with the library.
std::optional<HNxDelayLoader> g_delayLoader;

bool Attach(HMODULE module)
{
    StartUp();
    g_delayLoader.emplace(L"KqDelayLoader", true);
    HNx::SetDelayLoadHook(DelayLoadHook);
    DisableThreadLibraryCalls(module);
    return HNxUtil::LoadResModule(LoadResourceLibrary);
}

void Detach()
{
    KQxPropMgrCache::Get().Purge(true);
    KQxProperty::ResetMorvelinDateString();
    KQxGlobalStylesManager::Unload();
    // Nothing may keep an asset library open, or locked for writing, once the host has let the library go.
    KQxVeltrinLibManager::GetVeltrinLibManager(false).Reset();
    FreeLibrary(std::exchange(g_resourceLibrary, nullptr));
    HNx::UnregisterDataFileLibrary(kDataFileLibraryNumber);
    HNx::SetDelayLoadHook(nullptr);
    g_delayLoader.reset();
}

} // namespace

int32_t DllMain(HMODULE module, uint32_t reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        return Attach(module) ? 1 : 0;
    if (reason == DLL_PROCESS_DETACH)
        Detach();
    return 1;
}

bool LoadResourceLibrary()
{
    g_resourceLibrary = LoadLibraryExW(HNxUtil::GetLPResourceDLLPath(L"KqRes.dll"), LOAD_LIBRARY_AS_DATAFILE);
    if (!g_resourceLibrary)
    {
        OutputDebugStringW(L"Could Not Load KQRes\n");
        return false;
    }
    HNx::RegisterDataFileLibrary(g_resourceLibrary, kDataFileLibraryNumber, L"KQRes");
    return true;
}

void* DelayLoadHook(uint32_t notification, const DelayLoadInfo* info)
{
    return g_delayLoader ? HNxSharedDelayLoader::DelayLoadHook(notification, info, *g_delayLoader) : nullptr;
}
