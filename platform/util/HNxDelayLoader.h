#pragma once

#include "platform/os/Modules.h"

#include <mutex>
#include <string>
#include <vector>

/// A library that is attached only when it is first used.
struct DelayLoadInfo
{
    const char* libraryName;
    DllMainFunction entry;
};

// What a hook is told.
inline constexpr uint32_t kDelayLoadAboutToLoad = 1; ///< The hook loads the library and answers its handle, or null.
inline constexpr uint32_t kDelayLoadFailed = 3;      ///< The hook may still answer a handle.

using DelayLoadHookFunction = void* (*)(uint32_t notification, const DelayLoadInfo* info);

/// Loads libraries for a hook, and frees them, last first, when it is destroyed.
class KQ_API HNxDelayLoader
{
public:
    /// @param reportFailures whether a library that refuses to attach is named in the debugger output.
    HNxDelayLoader(std::wstring_view name, bool reportFailures);
    HNxDelayLoader(const HNxDelayLoader&) = delete;
    HNxDelayLoader& operator=(const HNxDelayLoader&) = delete;
    ~HNxDelayLoader();

    HMODULE Load(const DelayLoadInfo& library);
    void ReportFailure(const DelayLoadInfo& library) const;

private:
    std::wstring m_name;
    bool m_reportFailures;
    std::mutex m_mutex;
    std::vector<HMODULE> m_loaded;
};

namespace HNxSharedDelayLoader
{

/// The whole work of a hook that has a loader. Other notifications than the two above get null.
KQ_API void* DelayLoadHook(uint32_t notification, const DelayLoadInfo* info, HNxDelayLoader& loader);

} // namespace HNxSharedDelayLoader

namespace HNx
{

/// The hook gets notifications and failures alike. Null removes it, which its module must do when it detaches.
KQ_API void SetDelayLoadHook(DelayLoadHookFunction hook);
/// Every way into a delay-loaded library starts with this call, which attaches the library unless it is attached:
/// through the hook, or without one for the life of the process. After a failure the next call tries again.
[[nodiscard]] KQ_API bool DelayLoad(const DelayLoadInfo& library);

} // namespace HNx
