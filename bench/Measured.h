#pragma once

#include <string>

/// Marks the work that a benchmark measures: make one at the start of that work, in the benchmark's loop, and let it
/// end with it. Under callgrind (started with --instr-atstart=no, as scripts/bench does) the instructions inside are
/// counted; the set-up, paused regions and the first measured region of each benchmark, which pays for what a process
/// does once, are not. Run otherwise, it does nothing.
class Measured
{
public:
    Measured();
    ~Measured();

    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;

    /// Under callgrind, writes what has been counted since the last call as a profile of its own, described by the
    /// benchmark's name and the number of regions counted, and starts afresh for the next benchmark.
    static void EndBenchmark(const std::string& name);

private:
    bool m_isCounted;
};
