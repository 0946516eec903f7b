// The benchmark program: runs the benchmarks inside a sample host, then prints each declared ratio beside its target.
// When the benchmarks are repeated, a ratio is that of their medians.

#include "bench/BenchHost.h"
#include "bench/Ratio.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/util/ScopeGuards.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>

namespace
{

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::string& arguments = run.run_name.args;
            if (run.error_occurred)
                m_hasErrors = true;
            // The median of the repetitions comes after them and so wins.
            else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_seconds[run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments)] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override
    {
        std::cout << "\n   ratio  at most\n";
        for (const Ratio::Target& target : Ratio::Targets())
        {
            if (!m_seconds.contains(target.numerator) || !m_seconds.contains(target.denominator))
                continue;
            const double ratio = m_seconds[target.numerator] / m_seconds[target.denominator];
            std::cout << HNx::FormatString8("{:8.2f} {:8.2f}  {:6} {}\n", ratio, target.atMost,
                                            ratio <= target.atMost ? "ok" : "MISSED", target.title);
        }
    }

    bool HasErrors() const { return m_hasErrors; }

private:
    std::map<std::string, double> m_seconds;
    bool m_hasErrors = false;
};

SampleHost* g_host = nullptr;

} // namespace

SampleHost& BenchHost()
{
    return *g_host;
}

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    const std::wstring folder = HNx::CreateTemporaryFolder();
    if (folder.empty())
        return EXIT_FAILURE;
    const ScopeExit cleanUp([&] { static_cast<void>(HNx::RemoveFolderTree(folder)); });
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    SampleHost host(folder);
    g_host = &host;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.HasErrors() ? EXIT_FAILURE : EXIT_SUCCESS;
}
