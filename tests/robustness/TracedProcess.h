#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>

/// A child process that is let through a piece of work one system call at a time, and can be killed between any two.
class TracedProcess
{
public:
    using Work = std::function<bool()>;

    /// The child runs the preparation freely, and stops before the work that this answers.
    /// @throws std::runtime_error when it does not get there.
    explicit TracedProcess(const std::function<Work()>& prepare);
    TracedProcess(const TracedProcess&) = delete;
    TracedProcess& operator=(const TracedProcess&) = delete;
    ~TracedProcess() { Kill(); }

    /// Lets it go on until it is about to make the n-th system call from here. Those that manage memory do not count.
    /// @return false when it has ended first.
    bool Advance(uint32_t systemCalls);

    /// Lets it run to its end.
    /// @return its wait status: an exit code of 0 when the work answered true, 1 when false.
    int Finish();

    /// Returns once the process is gone.
    void Kill();

private:
    /// Waits for its next stop. False when it has ended.
    bool Wait();
    /// Runs to the next entry into a system call, or exit from one.
    bool Step();

    pid_t m_process;
    int m_status = 0;
    bool m_hasEnded = false;
};
