// The benchmark program: runs the benchmarks inside a sample host, then prints each declared ratio beside its target.
// With --instructions=FILE, whose lines each hold a benchmark's name and the instructions of one measured iteration
// (as scripts/bench counts them under callgrind), a ratio is judged by those counts, and the ratio of the times, of
// their medians when the benchmarks are repeated, follows for information; the program fails when a judged ratio
// misses. Without it the times are judged. With --list_ratio_groups it runs nothing and prints, a line each, a filter
// for each group of benchmarks that ratios join, so that each group can run in a process of its own.

#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/util/ScopeGuards.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace
{

using Measures = std::map<std::string, double>;

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    /// @param instructions: those of one iteration of each benchmark, by its name; none to judge the times.
    explicit RatioReporter(std::optional<Measures> instructions)
        : ConsoleReporter(OO_None), m_instructions(std::move(instructions))
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                m_hasFailed = true;
            // The median of the repetitions comes after them and so wins.
            else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_seconds[NameOf(run)] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        // All runs of a benchmark are reported together, before the next benchmark starts.
        if (!runs.empty())
            Measured::EndBenchmark(NameOf(runs.front()));
    }

    void Finalize() override
    {
        std::cout << (m_instructions ? "\n   ratio  at most  by instructions, then by time\n"
                                     : "\n   ratio  at most\n");
        for (const Ratio::Target& target : Ratio::Targets())
        {
            const std::optional<double> seconds = RatioIn(m_seconds, target);
            if (!seconds)
                continue;
            if (!m_instructions)
            {
                PrintJudged(*seconds, target, "\n");
                continue;
            }
            const std::optional<double> instructions = RatioIn(*m_instructions, target);
            if (instructions)
                PrintJudged(*instructions, target, HNx::FormatString8("; by time {:.2f}\n", *seconds));
            else
                std::cout << HNx::FormatString8("       - {:8.2f}  {:6} {}; not counted; by time {:.2f}\n",
                                                target.atMost, "MISSED", target.title, *seconds);
            m_hasFailed |= !instructions || *instructions > target.atMost;
        }
    }

    /// An error in a benchmark, or a judged ratio missed.
    bool HasFailed() const { return m_hasFailed; }

private:
    static std::string NameOf(const Run& run)
    {
        const std::string& arguments = run.run_name.args;
        return run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments);
    }

    static std::optional<double> RatioIn(const Measures& measures, const Ratio::Target& target)
    {
        const auto numerator = measures.find(target.numerator);
        const auto denominator = measures.find(target.denominator);
        if (numerator == measures.end() || denominator == measures.end())
            return std::nullopt;
        return numerator->second / denominator->second;
    }

    static void PrintJudged(double ratio, const Ratio::Target& target, const std::string& rest)
    {
        std::cout << HNx::FormatString8("{:8.2f} {:8.2f}  {:6} {}{}", ratio, target.atMost,
                                        ratio <= target.atMost ? "ok" : "MISSED", target.title, rest);
    }

    Measures m_seconds;
    std::optional<Measures> m_instructions;
    bool m_hasFailed = false;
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

/// Takes the option --instructions=FILE out of the arguments.
/// @return its file's name, or empty when it is not given.
std::string TakeInstructionsOption(int& argc, char* argv[])
{
    constexpr std::string_view kOption = "--instructions=";
    std::string path;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if (!argument.starts_with(kOption))
            continue;
        path = argument.substr(kOption.size());
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        --i;
    }
    return path;
}

std::optional<Measures> ReadInstructions(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    Measures instructions;
    std::string name;
    double count = 0;
    while (file >> name >> count)
        instructions[name] = count;
    return instructions;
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

    const std::string instructionsPath = TakeInstructionsOption(argc, argv);
    std::optional<Measures> instructions;
    if (!instructionsPath.empty() && !(instructions = ReadInstructions(instructionsPath)))
    {
        std::cerr << "The instruction counts could not be read.\n";
        return EXIT_FAILURE;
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
    RatioReporter reporter(std::move(instructions));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.HasFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
