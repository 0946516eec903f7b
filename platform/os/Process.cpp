#include "platform/os/Process.h"

#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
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
    while (!bytes.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(getrandom(bytes.data(), bytes.size(), 0));
        if (count < 0)
            throw std::system_error(errno, std::generic_category(), "getrandom");
        bytes = bytes.subspan(count);
    }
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
