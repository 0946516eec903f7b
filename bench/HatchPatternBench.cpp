/*
 * Times hatch patterns on their way from one pattern file through a manager and out to another,
 * with 1,000 and with 10,000 patterns. The source file is written once; each iteration parses,
 * adds and exports all of it.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "platform/os/Files.h"

#include <benchmark/benchmark.h>

namespace
{

std::string PatternText(int64_t count)
{
    std::string text;
    for (int64_t i = 0; i < count; ++i)
    {
        text += "*Pattern " + std::to_string(i) + ", Courses with joints\r\n";
        // Three families of lines: the first is unbroken, and the other two end in dash lengths,
        // where a negative number is a gap.
        text += "0, 0,0, 0,.25\r\n90, 0,0, .25,.375, .25,-.25\r\n45, .176776695,0, .1,.5, .3125,-.0625,0,-.0625\r\n";
    }
    return text;
}

void ImportAndExportHatches(benchmark::State& state)
{
    const std::wstring source = BenchHost().Path(L"Source.pat");
    const std::wstring target = BenchHost().Path(L"Target.pat");
    if (!HNx::SaveFile(source, PatternText(state.range(0))))
        return state.SkipWithError("The pattern file was not written.");

    for (auto _ : state)
    {
        const Measured measured;
        // A new manager each time, so that the patterns of the last iteration are not there
        // already.
        const DMeOwned<KQxHatchPatternManager> manager(new (DMe::TransientSegment()) KQxHatchPatternManager);
        KQxHatchPatternManager::Patterns patterns;
        // Each step needs the one before it, and the count catches patterns that the parser
        // dropped.
        if (!KQxHatchPatternManager::ParsePatternFile(source, patterns) || std::ssize(patterns) != state.range(0) ||
            !manager->AddManagedPatterns(patterns, false) ||
            !manager->ExportHatchPatterns(manager->GetOfferedHatches(), target))
            state.SkipWithError("The patterns did not all come through.");
    }
}
BENCHMARK(ImportAndExportHatches)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
const Ratio kHatchRatio("Parsing, adding and exporting 10,000 hatch patterns against 1,000",
                        "ImportAndExportHatches/10000", "ImportAndExportHatches/1000", Ratio::kLinear);

} // namespace
