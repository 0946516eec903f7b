// A fuzz target of one of the readers that the robustness tests try, in the surroundings and with the samples of those
// tests. Of the faults that those tests count, the fuzzer's options catch most (see scripts/fuzz); the target itself
// fails on an exception that comes out of the reader, and on anything that the reader writes to standard error.
//
// The fuzzer writes its own reports to a copy of standard error, which it closes: the target sees to that. The first
// folder on the command line gets the reader's samples, so that a new corpus starts from them.

#include "platform/os/Paths.h"
#include "tests/robustness/Subjects.h"
#include "tests/support/AssetTest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

/// The name of the reader, which each target gives.
const char* FuzzedReader();

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{

constexpr std::string_view kStandardErrorFlag = "-close_fd_mask=";
constexpr char kClosedStandardError[] = "-close_fd_mask=2";

/// The robustness tests' own surroundings: a sample host in a folder of its own, with its own asset libraries.
class Surroundings final : public AssetTest
{
public:
    const TempFolder& Folder() const { return m_folder; }
    SampleHost& Host() { return m_host; }

private:
    void TestBody() override {}
};

class Target
{
public:
    explicit Target(const KnownReader& known) : m_reader(known.prepare(m_surroundings.Folder())) {}

    const Reader& Subject() const { return m_reader; }

    bool Read(std::string_view data)
    {
        return ShowingErrors(m_surroundings.Host(), [&] { return ReadFuzzInput(m_reader, data); });
    }

    /// From here on the reader's standard error is a file, which stays empty while all is well.
    void CatchStandardError()
    {
        if (m_hasCaught)
            return;
        const std::string path = HNx::NativePath(m_surroundings.Folder().Path(L"Errors.txt"));
        const int file = open(path.c_str(), O_CREAT | O_TRUNC | O_RDWR, S_IRUSR | S_IWUSR);
        if (file < 0)
            return;
        m_hasCaught = dup2(file, STDERR_FILENO) >= 0;
        close(file);
    }

    std::string CaughtStandardError() const
    {
        const off_t size = lseek(STDERR_FILENO, 0, SEEK_CUR);
        std::string text(size > 0 ? size : 0, '\0');
        if (!text.empty() && pread(STDERR_FILENO, text.data(), text.size(), 0) < 0)
            text = "(unreadable)";
        return text;
    }

private:
    Surroundings m_surroundings;
    Reader m_reader;
    bool m_hasCaught = false;
};

Target* g_target = nullptr;
/// Standard error as the target found it.
int g_reports = STDERR_FILENO;

[[noreturn]] void Fail(std::string_view reason, std::string_view detail = "")
{
    dprintf(g_reports, "%.*s%.*s\n", static_cast<int>(reason.size()), reason.data(), static_cast<int>(detail.size()),
            detail.data());
    std::abort();
}

/// Makes the fuzzer close standard error unless it has been told how to treat it.
void CloseStandardError(int& argc, char**& argv)
{
    static std::vector<char*> arguments(argv, argv + argc);
    for (const char* argument : arguments)
    {
        if (std::string_view(argument).starts_with(kStandardErrorFlag))
            return;
    }
    arguments.push_back(const_cast<char*>(kClosedStandardError));
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
}

void WriteSeeds(const Reader& reader, int argc, char** argv)
{
    for (int index = 1; index < argc; ++index)
    {
        const std::filesystem::path folder = argv[index];
        if (argv[index][0] == '-' || !std::filesystem::is_directory(folder))
            continue;
        for (size_t sample = 0; sample < reader.samples.size(); ++sample)
        {
            const std::filesystem::path seed = folder / ("seed-" + std::to_string(sample));
            if (!std::filesystem::exists(seed))
                std::ofstream(seed, std::ios::binary) << FuzzInputOf(reader, sample);
        }
        return;
    }
}

} // namespace

int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const KnownReader* known = FindReader(FuzzedReader());
    if (!known)
        Fail("There is no such reader: ", FuzzedReader());
    g_reports = dup(STDERR_FILENO);
    CloseStandardError(*argc, *argv);
    g_target = new Target(*known);
    WriteSeeds(g_target->Subject(), *argc, *argv);
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_target->CatchStandardError();
    try
    {
        g_target->Read({reinterpret_cast<const char*>(data), size});
    }
    catch (const std::exception& exception)
    {
        Fail("An exception came out: ", exception.what());
    }
    catch (...)
    {
        Fail("An exception came out.");
    }
    if (const std::string errors = g_target->CaughtStandardError(); !errors.empty())
        Fail("The reader wrote this to standard error: ", errors);
    return 0;
}
