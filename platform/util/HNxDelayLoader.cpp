#include "platform/util/HNxDelayLoader.h"

#include "platform/os/Diagnostics.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <atomic>

namespace
{

std::atomic<DelayLoadHookFunction> g_installedHook = nullptr;

} // namespace

HNxDelayLoader::HNxDelayLoader(std::wstring_view name, bool reportFailures)
    : m_name(name), m_reportFailures(reportFailures)
{}

HNxDelayLoader::~HNxDelayLoader()
{
    std::for_each(m_loaded.rbegin(), m_loaded.rend(), FreeLibrary);
}

HMODULE HNxDelayLoader::Load(const DelayLoadInfo& library)
{
    const HMODULE module = LoadModule(library.entry);
    if (module)
    {
        const std::lock_guard lock(m_mutex);
        m_loaded.push_back(module);
    }
    return module;
}

void HNxDelayLoader::ReportFailure(const DelayLoadInfo& library) const
{
    if (m_reportFailures)
        OutputDebugStringW(m_name + L": could not load " + HNx::MakeWideString(library.libraryName) + L'\n');
}

void* HNxSharedDelayLoader::DelayLoadHook(uint32_t notification, const DelayLoadInfo* info, HNxDelayLoader& loader)
{
    if (info && notification == kDelayLoadAboutToLoad)
        return loader.Load(*info);
    if (info && notification == kDelayLoadFailed)
        loader.ReportFailure(*info);
    return nullptr;
}

void HNx::SetDelayLoadHook(DelayLoadHookFunction hook)
{
    g_installedHook = hook;
}

bool HNx::DelayLoad(const DelayLoadInfo& library)
{
    if (FindModule(library.entry))
        return true;
    const DelayLoadHookFunction hook = g_installedHook;
    if (!hook)
        return LoadModule(library.entry) != nullptr;
    return hook(kDelayLoadAboutToLoad, &library) || hook(kDelayLoadFailed, &library);
}
