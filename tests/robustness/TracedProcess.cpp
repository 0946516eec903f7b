#include "tests/robustness/TracedProcess.h"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace
{

constexpr int kSystemCallStop = SIGTRAP | 0x80;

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

bool IsEnteringCountedCall(pid_t process)
{
    __ptrace_syscall_info call{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof call, &call) <= 0 || call.op != PTRACE_SYSCALL_INFO_ENTRY)
        return false;
    const uint64_t number = call.entry.nr;
    return number != SYS_mmap && number != SYS_munmap && number != SYS_madvise && number != SYS_brk;
}

} // namespace

TracedProcess::TracedProcess(const std::function<Work()>& prepare) : m_process(fork())
{
    if (m_process == 0)
        RunChild(prepare);
    if (m_process < 0 || !Wait())
        throw std::runtime_error("The child process did not get to its work.");
    ptrace(PTRACE_SETOPTIONS, m_process, nullptr, intptr_t{PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL});
}

bool TracedProcess::Advance(uint32_t systemCalls)
{
    while (systemCalls > 0 && Step())
        systemCalls -= IsEnteringCountedCall(m_process);
    return !m_hasEnded;
}

int TracedProcess::Finish()
{
    Advance(std::numeric_limits<uint32_t>::max());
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
    return Wait();
}
