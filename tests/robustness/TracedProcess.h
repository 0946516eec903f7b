#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>

/// A child process that is let through a piece of work one system call at a time, and can be killed between any two,
/// or have its writes refused.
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

    /// Whether this machine's tracer can refuse a call; where it cannot, RefuseWrites does nothing.
    static bool CanRefuse();

    /// Makes the calls that write to a file (or sync one) fail with the error, as a full disk does: the n-th of them
    /// from the start of the work, and either only that one or every one after it too. The call itself is not made.
    void RefuseWrites(uint32_t first, int error, bool onlyThatOne);

    /// Lets it go on until it is about to make the n-th system call from here. Those that manage memory do not count,
    /// nor those of the sanitizers' pipes.
    /// @return false when it has ended first.
    bool Advance(uint32_t systemCalls);

    /// Lets it run to its end.
    /// @return its wait status: an exit code of 0 when the work answered true, 1 when false.
    int Finish();

    /// Returns once the process is gone.
    void Kill();

    /// The calls that write to a file that it has made or is about to make since the start of the work, refused ones
    /// among them.
    uint32_t Writes() const { return m_writes; }
    /// Which of the counted calls since the start of the work was the first refused one; 0 while none has been.
    uint32_t FirstRefusedCall() const { return m_firstRefusedCall; }

private:
    /// Waits for its next stop. False when it has ended.
    bool Wait();
    /// Runs to the next entry into a system call, or exit from one.
    bool Step();
    /// Counts the call that it has stopped in, and refuses it where it should.
    void OnSystemCallStop();
    bool IsRefused() const;

    pid_t m_process;
    int m_status = 0;
    bool m_hasEnded = false;

    uint32_t m_calls = 0; ///< Since the start of the work.
    uint32_t m_writes = 0;
    uint32_t m_firstRefused = 0; ///< Among the writes; 0 for none.
    bool m_refusesOnlyOne = false;
    int m_refusal = 0;
    uint32_t m_firstRefusedCall = 0;
    bool m_isRefusing = false; ///< Between the entry into a refused call and its exit.
};
