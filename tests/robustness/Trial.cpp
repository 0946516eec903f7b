#include "tests/robustness/Trial.h"

#include "platform/os/Paths.h"
#include "tests/robustness/Mutator.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

// Null unless the address sanitizer is linked in.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                                       void (*)(const volatile void*));
extern "C" [[gnu::weak]] int __lsan_do_recoverable_leak_check();
extern "C" [[gnu::weak]] void __sanitizer_print_stack_trace();

namespace
{

constexpr size_t kMaxFailures = 10;
constexpr unsigned kMaxWaitSeconds = 60;
constexpr wchar_t kErrorsFile[] = L"Errors.txt";

/// Far more than any input holds, and less than a damaged count usually claims.
constexpr size_t kMaxAllocation = 32 << 20;
/// Without the sanitizer only the sum of all allocations can be limited.
constexpr rlim_t kMaxData = 512 << 20;

/// Shared with the child, so that it is known however that ends.
struct Progress
{
    uint32_t current = 0;
    uint32_t next = 0;
    uint32_t accepted = 0;
    bool hasEndedWell = false;
};

template <class Result>
Result Checked(Result result, Result failure)
{
    if (result == failure)
        throw std::system_error(errno, std::generic_category());
    return result;
}

std::shared_ptr<Progress> MakeSharedProgress()
{
    void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return {new (Checked(memory, MAP_FAILED)) Progress, [](Progress* shared) { munmap(shared, sizeof(Progress)); }};
}

[[noreturn]] void Fail(const char* reason, const char* detail = "")
{
    std::fprintf(stderr, "%s%s\n", reason, detail);
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void FailHere(const char* reason)
{
    if (__sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    Fail(reason);
}

void LimitMemory()
{
    const auto onAllocation = [](const volatile void*, size_t size) {
        if (size > kMaxAllocation)
            FailHere("The reader asked for too much memory.");
    };
    const rlimit limit{kMaxData, kMaxData};
    if (__sanitizer_install_malloc_and_free_hooks)
        __sanitizer_install_malloc_and_free_hooks(onAllocation, [](const volatile void*) {});
    else
        setrlimit(RLIMIT_DATA, &limit);
    std::set_new_handler([] { FailHere("The reader asked for too much memory."); });
}

void LimitTime(uint32_t milliseconds)
{
    const itimerval timer{{}, {milliseconds / 1000, milliseconds % 1000 * 1000}};
    setitimer(ITIMER_PROF, &timer, nullptr);
    alarm(kMaxWaitSeconds);
}

bool Feed(const Subject& subject, Mutator mutator)
{
    try
    {
        return subject.feed(mutator);
    }
    catch (const std::exception& exception)
    {
        Fail("An exception came out: ", exception.what());
    }
    catch (...)
    {
        Fail("An exception came out.");
    }
}

[[noreturn]] void RunChild(const Trial& trial, const Subject& subject, Progress& progress)
{
    LimitMemory();
    for (const int signal : {SIGPROF, SIGALRM})
        std::signal(signal, [](int) { FailHere("The reader hangs."); });

    const uint32_t end = trial.firstInput + trial.inputCount;
    while (progress.next < end)
    {
        progress.current = progress.next++;
        LimitTime(trial.milliseconds);
        const bool isAccepted = Feed(subject, Mutator(trial.seed, progress.current));
        if (lseek(STDERR_FILENO, 0, SEEK_CUR) > 0)
            Fail("The reader wrote that to standard error.");
        if (progress.current == 0 && !isAccepted)
            Fail("The good sample was refused.");
        progress.accepted += isAccepted;
    }

    LimitTime(0);
    if (progress.next == end && __lsan_do_recoverable_leak_check && __lsan_do_recoverable_leak_check())
        Fail("This input, or one before it, left a leak.");
    progress.hasEndedWell = true;
    std::_Exit(EXIT_SUCCESS);
}

std::string DescribeEnd(int status)
{
    return WIFSIGNALED(status) ? std::string("The process was ended by a signal: ") + strsignal(WTERMSIG(status))
                               : "The process ended with status " + std::to_string(WEXITSTATUS(status));
}

} // namespace

Trial::Outcome Trial::Run(const Subject& subject) const
{
    const TempFolder folder;
    const std::string errors = HNx::NativePath(folder.Path(kErrorsFile));
    const std::shared_ptr<Progress> progress = MakeSharedProgress();
    progress->next = firstInput;

    std::vector<Failure> failures;
    while (progress->next < firstInput + inputCount && failures.size() < kMaxFailures)
    {
        progress->hasEndedWell = false;
        std::fflush(nullptr);
        const pid_t child = Checked(fork(), -1);
        if (child == 0)
        {
            dup2(creat(errors.c_str(), S_IRUSR | S_IWUSR), STDERR_FILENO);
            RunChild(*this, subject, *progress);
        }
        int status = 0;
        Checked(waitpid(child, &status, 0), -1);
        if (!progress->hasEndedWell)
            failures.push_back({progress->current, folder.Read(kErrorsFile) + DescribeEnd(status)});
    }
    return {progress->next - firstInput, progress->accepted, std::move(failures)};
}
