#include "tests/robustness/TracedProcess.h"

#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{

constexpr int kSystemCallStop = SIGTRAP | 0x80;

/// Those that manage memory are not counted: how often they come depends on the allocator and the sanitizers. Nor are
/// the pipes in which the sanitizers try whether memory can be read.
constexpr std::array kUncountedCalls{SYS_mmap, SYS_munmap, SYS_madvise, SYS_brk, SYS_pipe2};

/// A call that writes to a file, and which of its arguments is the file's descriptor.
struct WriteCall
{
    long number;
    unsigned file;
};

/// What a full disk refuses, or a failing device reports: the calls that write a file's bytes or make room for them,
/// and those that sync them, which report what the writing back found.
constexpr WriteCall kWriteCalls[] = {
    {SYS_write, 0},     {SYS_pwrite64, 0},        {SYS_writev, 0},    {SYS_pwritev, 0},
    {SYS_pwritev2, 0},  {SYS_copy_file_range, 2}, {SYS_sendfile, 0},  {SYS_splice, 2},
    {SYS_fallocate, 0}, {SYS_fsync, 0},           {SYS_fdatasync, 0}, {SYS_sync_file_range, 0},
};

/// The type of file (S_IFREG, S_IFIFO...) that the process's descriptor stands for; 0 when it is none.
mode_t FileTypeOf(pid_t process, uint64_t descriptor)
{
    const std::string path = "/proc/" + std::to_string(process) + "/fd/" + std::to_string(descriptor);
    struct stat file;
    return stat(path.c_str(), &file) == 0 ? file.st_mode & S_IFMT : 0;
}

/// What is written to a pipe, or closed of one, leaves nothing on disk.
bool IsCounted(pid_t process, const __ptrace_syscall_info& call)
{
    const auto number = static_cast<long>(call.entry.nr);
    return std::ranges::count(kUncountedCalls, number) == 0 &&
           !((number == SYS_write || number == SYS_close) && FileTypeOf(process, call.entry.args[0]) == S_IFIFO);
}

/// Writes to a pipe, a terminal or a socket are not a save's.
bool IsWriteToFile(pid_t process, const __ptrace_syscall_info& call)
{
    const auto found = std::ranges::find(kWriteCalls, static_cast<long>(call.entry.nr), &WriteCall::number);
    return found != std::end(kWriteCalls) && FileTypeOf(process, call.entry.args[found->file]) == S_IFREG;
}

[[noreturn]] void RunChild(const std::function<TracedProcess::Work()>& prepare) noexcept
{
    const TracedProcess::Work work = prepare();
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
    {
        std::perror("ptrace");
        std::abort();
    }
    std::raise(SIGSTOP);
    std::_Exit(work() ? EXIT_SUCCESS : EXIT_FAILURE);
}

#if defined(__x86_64__)
/// A call whose number is invalid at its entry is not made. Its result is set at its exit.
void SkipCall(pid_t process)
{
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, process, nullptr, &registers);
    registers.orig_rax = std::numeric_limits<decltype(registers.orig_rax)>::max();
    ptrace(PTRACE_SETREGS, process, nullptr, &registers);
}

void SetResult(pid_t process, int64_t result)
{
    user_regs_struct registers{};
    ptrace(PTRACE_GETREGS, process, nullptr, &registers);
    registers.rax = static_cast<decltype(registers.rax)>(result);
    ptrace(PTRACE_SETREGS, process, nullptr, &registers);
}
#endif

} // namespace

TracedProcess::TracedProcess(const std::function<Work()>& prepare) : m_process(fork())
{
    if (m_process == 0)
        RunChild(prepare);
    if (m_process < 0 || !Wait())
        throw std::runtime_error("The child process did not get to its work.");
    ptrace(PTRACE_SETOPTIONS, m_process, nullptr, intptr_t{PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL});
}

bool TracedProcess::CanRefuse()
{
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

void TracedProcess::RefuseWrites(uint32_t first, int error, bool onlyThatOne)
{
    m_firstRefused = CanRefuse() ? first : 0;
    m_refusal = error;
    m_refusesOnlyOne = onlyThatOne;
}

bool TracedProcess::Advance(uint32_t systemCalls)
{
    const uint64_t target = uint64_t{m_calls} + systemCalls;
    while (m_calls < target && Step())
        ;
    return !m_hasEnded;
}

int TracedProcess::Finish()
{
    while (Step())
        ;
    return m_status;
}

void TracedProcess::Kill()
{
    if (m_hasEnded)
        return;
    kill(m_process, SIGKILL);
    Wait();
}

bool TracedProcess::Wait()
{
    m_hasEnded = TEMP_FAILURE_RETRY(waitpid(m_process, &m_status, 0)) < 0 || !WIFSTOPPED(m_status);
    return !m_hasEnded;
}

bool TracedProcess::Step()
{
    if (m_hasEnded)
        return false;
    // A signal that stopped the process is passed on to it.
    const int stop = WSTOPSIG(m_status);
    const intptr_t signal = stop == kSystemCallStop || stop == SIGSTOP ? 0 : stop;
    ptrace(PTRACE_SYSCALL, m_process, nullptr, signal);
    if (!Wait())
        return false;
    if (WSTOPSIG(m_status) == kSystemCallStop)
        OnSystemCallStop();
    return true;
}

void TracedProcess::OnSystemCallStop()
{
    __ptrace_syscall_info call{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, m_process, sizeof call, &call) <= 0)
        return;
#if defined(__x86_64__)
    if (call.op == PTRACE_SYSCALL_INFO_EXIT && std::exchange(m_isRefusing, false))
        SetResult(m_process, -m_refusal);
#endif
    if (call.op != PTRACE_SYSCALL_INFO_ENTRY || !IsCounted(m_process, call))
        return;
    ++m_calls;
    if (!IsWriteToFile(m_process, call))
        return;
    ++m_writes;
    if (!IsRefused())
        return;
    if (m_firstRefusedCall == 0)
        m_firstRefusedCall = m_calls;
    m_isRefusing = true;
#if defined(__x86_64__)
    SkipCall(m_process);
#endif
}

bool TracedProcess::IsRefused() const
{
    return m_firstRefused != 0 && (m_refusesOnlyOne ? m_writes == m_firstRefused : m_writes >= m_firstRefused);
}
