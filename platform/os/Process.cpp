#include "platform/os/Process.h"

#include "platform/os/Paths.h"
#include "platform/util/HNxString.h"

#include <cxxabi.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace
{

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::wstring FolderText(const std::filesystem::path& folder)
{
    return HNx::WithClosingSeparator(HNx::MakeWideString(folder.native()));
}

} // namespace

std::wstring HNx::GetProgramFolder()
{
    return FolderText(ProgramFolder());
}

std::wstring HNx::GetDataFolder()
{
    return FolderText(ProgramFolder().parent_path() / "data");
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
