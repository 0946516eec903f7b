// The benchmark program: runs the benchmarks inside a sample host, then prints each declared ratio beside its target.
// When the benchmarks are repeated, a ratio is that of their medians. With --list_ratio_groups it runs nothing and
// prints, a line each, a filter for each group of benchmarks that ratios join, so that each group can run in a process
// of its own.

#include "bench/BenchHost.h"
#include "bench/Ratio.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/util/ScopeGuards.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <set>
#include <string_view>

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

/// A benchmark's name without its size, as in "LoadLayers" for "LoadLayers/1000".
std::string FamilyOf(const std::string& name)
{
    const size_t slash = name.rfind('/');
    const bool isSized = slash != std::string::npos && slash + 1 < name.size() &&
                         name.find_first_not_of("0123456789", slash + 1) == std::string::npos;
    return isSized ? name.substr(0, slash) : name;
}

/// The families of benchmarks that ratios join, directly or through others, as filters that match them and no others.
std::vector<std::string> RatioGroupFilters()
{
    // Leads from a family to another of its group, and in the end to the group's own.
    std::map<std::string, std::string> joined;
    const auto groupOf = [&](const std::string& family) {
        std::string group = joined.try_emplace(family, family).first->second;
        while (joined.at(group) != group)
            group = joined.at(group);
        return group;
    };
    for (const Ratio::Target& target : Ratio::Targets())
        joined[groupOf(FamilyOf(target.numerator))] = groupOf(FamilyOf(target.denominator));

    std::map<std::string, std::set<std::string>> groups;
    for (const auto& [family, unused] : joined)
        groups[groupOf(family)].insert(family);
    std::vector<std::string> filters;
    for (const auto& [unused, families] : groups)
    {
        std::string filter;
        for (const std::string& family : families)
            filter += (filter.empty() ? "^(" : "|") + family;
        filters.push_back(filter + ")(/|$)");
    }
    return filters;
}

} // namespace

SampleHost& BenchHost()
{
    return *g_host;
}

int main(int argc, char* argv[])
{
    if (argc == 2 && std::string_view(argv[1]) == "--list_ratio_groups")
    {
        for (const std::string& filter : RatioGroupFilters())
            std::cout << filter << '\n';
        return EXIT_SUCCESS;
    }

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
