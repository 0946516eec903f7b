#include "tests/robustness/Trial.h"

#include "tests/robustness/Mutator.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace
{

void Spin()
{
    for (volatile bool forever = true; forever;)
    {}
}

void AllocateGigabyte()
{
    void* volatile memory = operator new(1 << 30);
    operator delete(memory);
}

TEST(Trial, EachKindOfFaultIsLaidAtItsInputAndTheRestAreStillFed)
{
    const std::pair<void (*)(), const char*> faults[] = {
        {[] { std::raise(SIGKILL); }, "ended by a signal"},
        {[] { std::_Exit(EXIT_SUCCESS); }, "ended with status 0"},
        {Spin, "hangs"},
        {AllocateGigabyte, "too much memory"},
        {[] { throw std::out_of_range("index"); }, "An exception came out: index"},
        {[] { std::fputs("Oops", stderr); }, "standard error"},
    };
    constexpr uint32_t kSeed = 7;
    constexpr uint32_t kBadInput = 2;
    for (const auto& [fault, report] : faults)
    {
        const auto feed = [commit = fault](Mutator& mutator) {
            if (mutator.Below(SIZE_MAX) == Mutator(kSeed, kBadInput).Below(SIZE_MAX))
                commit();
            return true;
        };
        const Trial trial{.seed = kSeed, .inputCount = 5, .milliseconds = fault == Spin ? 100U : 10'000U};
        const Trial::Outcome outcome = trial.Run({feed});
        ASSERT_EQ(outcome.failures.size(), 1U) << report;
        EXPECT_EQ(outcome.failures[0].input, kBadInput);
        EXPECT_THAT(outcome.failures[0].report, testing::HasSubstr(report));
        EXPECT_EQ(outcome.accepted, 4U);
    }
}

} // namespace
