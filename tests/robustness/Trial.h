#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Mutator;

/// What the trial feeds its inputs to.
struct Subject
{
    /// Damages the sample, has it read, and uses what was read. It catches only the reader's own error.
    /// @return whether the input was accepted.
    std::function<bool(Mutator&)> feed;
};

/// Feeds numbered inputs to a reader, in child processes that start from the state of this one. An input fails when it
/// ends the process, overruns its time, asks for too much memory at once, throws, or writes to standard error. Under
/// the address sanitizer a leak fails too.
struct Trial
{
    struct Failure
    {
        uint32_t input = 0;
        std::string report;
    };

    struct Outcome
    {
        uint32_t fed = 0;
        uint32_t accepted = 0;
        std::vector<Failure> failures;
    };

    /// Gives up after ten failures.
    Outcome Run(const Subject& subject) const;

    uint32_t seed = 1;
    uint32_t firstInput = 0;
    uint32_t inputCount = 1;
    /// Processor time for one input. One that waits instead is stopped after a minute.
    uint32_t milliseconds = 10'000;
};
