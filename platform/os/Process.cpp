#include "platform/os/Process.h"

#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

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

/// Memory of its own thread, which the kernel empties in any child that copies the process, however it was made (its
/// count of bytes left too), so that a child never hands out bytes that its parent holds as well.
struct RandomBlock
{
    /// The bytes not handed out yet are the first so many; none in a block just made or emptied.
    size_t left = 0;
    std::array<uint8_t, kRandomBlockSize - sizeof(size_t)> bytes{};
};
static_assert(sizeof(RandomBlock) == kRandomBlockSize);

/// Stands for the block of a thread that has none: it never has bytes left.
constinit RandomBlock g_noBlock;
constinit thread_local RandomBlock* t_randomBlock = &g_noBlock;
/// Set where no block can be kept safely, or once the thread's block is gone: every request goes to the system.
constinit thread_local bool t_drawsDirectly = false;

/// Gives the thread's block back when the thread ends.
struct RandomBlockRelease
{
    ~RandomBlockRelease()
    {
        munmap(std::exchange(t_randomBlock, &g_noBlock), sizeof(RandomBlock));
        t_drawsDirectly = true;
    }
};

/// Null when there is no memory, or when the kernel cannot empty it in a child.
RandomBlock* MapRandomBlock()
{
    void* memory = mmap(nullptr, sizeof(RandomBlock), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    if (madvise(memory, sizeof(RandomBlock), MADV_WIPEONFORK) != 0)
    {
        // A child would hand out what this thread holds; a call to the system for each request is safe.
        munmap(memory, sizeof(RandomBlock));
        t_drawsDirectly = true;
        return nullptr;
    }
    static thread_local const RandomBlockRelease release;
    return new (memory) RandomBlock;
}

/// The thread's block, full; null when the thread keeps none.
RandomBlock* RefilledRandomBlock()
{
    if (t_drawsDirectly)
        return nullptr;
    if (t_randomBlock == &g_noBlock)
    {
        RandomBlock* block = MapRandomBlock();
        if (!block)
            return nullptr;
        t_randomBlock = block;
    }
    RandomBlock& block = *t_randomBlock;
    DrawRandom(block.bytes);
    block.left = block.bytes.size();
    return &block;
}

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
    if (bytes.empty() || bytes.size() > kLargestBlockedRequest)
        return DrawRandom(bytes);

    RandomBlock* block = t_randomBlock;
    if (block->left < bytes.size())
    {
        block = RefilledRandomBlock();
        if (!block)
            return DrawRandom(bytes);
    }
    // What has been handed out is not kept.
    block->left -= bytes.size();
    uint8_t* drawn = block->bytes.data() + block->left;
    std::memcpy(bytes.data(), drawn, bytes.size());
    std::memset(drawn, 0, bytes.size());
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
