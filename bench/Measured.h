#pragma once

#include <string>

/// Marks the work that a benchmark measures: make one at the start of that work, in the benchmark's loop, and let it
/// end with it. Under callgrind (started with --instr-atstart=no, as scripts/bench does) the instructions of one such
/// region of each benchmark, its second, are counted; its first pays for what a process does once, and the set-up and
/// paused regions are never counted. Run otherwise, it does nothing.
class Measured
{
public:
    Measured();
    ~Measured();

    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;

    /// Under callgrind, writes what has been counted since the last call as a profile of its own, described by the
    /// benchmark's name and the number of regions counted (one), and starts afresh for the next benchmark.
    static void EndBenchmark(const std::string& name);

private:
    bool m_isCounted;
};
