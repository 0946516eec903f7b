#include "platform/os/Process.h"

#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>

namespace
{

constexpr std::string_view kDataFolderName = "kq";

/// The loader made it absolute at load, so a later change of the working folder does no harm.
std::string LibraryFolder()
{
    Dl_info symbol{};
    const bool isKnown = dladdr(&kDataFolderName, &symbol) != 0;
    const std::unique_ptr<void, int (*)(void*)> library(
        isKnown ? dlopen(symbol.dli_fname, RTLD_LAZY | RTLD_NOLOAD) : nullptr, dlclose);
    char folder[PATH_MAX] = {};
    return library && dlinfo(library.get(), RTLD_DI_ORIGIN, folder) == 0 ? folder : "";
}

void DrawRandom(std::span<uint8_t> bytes)
{
    while (!bytes.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(getrandom(bytes.data(), bytes.size(), 0));
        if (count < 0)
            throw std::system_error(errno, std::generic_category(), "getrandom");
        bytes = bytes.subspan(count);
    }
}

/// Small requests are served from a block of the system's bytes, drawn by one call for many of them.
constexpr size_t kRandomBlockSize = 4096;
constexpr size_t kLargestBlockedRequest = 64;

/// Counts the forks, so that a child never hands out bytes that its parent holds too.
std::atomic<uint32_t> g_forks = 0;

struct RandomBlock
{
    std::array<uint8_t, kRandomBlockSize> bytes{};
    size_t used = kRandomBlockSize;
    uint32_t forks = 0;
};

constinit thread_local RandomBlock t_randomBlock;

} // namespace

std::wstring HNx::GetDataFolder()
{
    const std::filesystem::path folder = std::filesystem::path(LibraryFolder()) / kDataFolderName;
    return WithClosingSeparator(MakeWideString(folder.native()));
}

bool HNx::RunThisProgram(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "/proc/self/exe");
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, pointers.front(), nullptr, nullptr, pointers.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void HNx::FillRandom(std::span<uint8_t> bytes)
{
    if (bytes.size() > kLargestBlockedRequest)
        return DrawRandom(bytes);

    [[maybe_unused]] static const int watchingForks = pthread_atfork(nullptr, nullptr, [] { ++g_forks; });
    RandomBlock& block = t_randomBlock;
    const uint32_t forks = g_forks.load(std::memory_order_relaxed);
    if (block.forks != forks || block.bytes.size() - block.used < bytes.size())
    {
        DrawRandom(block.bytes);
        block.used = 0;
        block.forks = forks;
    }
    // What has been handed out is not kept.
    uint8_t* drawn = block.bytes.data() + block.used;
    std::memcpy(bytes.data(), drawn, bytes.size());
    std::memset(drawn, 0, bytes.size());
    block.used += bytes.size();
}

std::string HNx::TypeName(const std::type_info& type)
{
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

std::wstring HNxUtil::GetEnvVar(std::wstring_view name)
{
    const char* value = std::getenv(HNx::MakeNarrowString(name).c_str());
    return value ? HNx::MakeWideString(value) : std::wstring();
}

bool HNxUtil::IsEnvVarDefined(std::wstring_view name)
{
    return !GetEnvVar(name).empty();
}
