#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "kq/currency/KQxObjectNameKey.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <deque>

namespace
{

void ReadNameKey(benchmark::State& state)
{
    std::wstring text = L"ONK.0";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += L"/Name.0:STR(Extrusion " + std::to_wstring(i % 10) + L")";

    // The keys are kept, so that both sizes read into fresh memory. Otherwise the allocator recycles the pages of the
    // small key and returns those of the large one to the system, and the ratio shows only that.
    malloc_trim(0);
    std::deque<KQxObjectNameKey> keys;
    for (auto _ : state)
    {
        const Measured measured;
        if (!KQxObjectNameKey::MakeObjectNameKey(text, keys.emplace_back()).IsSuccess())
            state.SkipWithError("The key was not read.");
    }
}
BENCHMARK(ReadNameKey)->Arg(10'000)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadNameKey)->Arg(100'000)->Iterations(5)->Unit(benchmark::kMillisecond);
const Ratio kReadRatio("Reading a naming key of 100,000 segments against 10,000", "ReadNameKey/100000",
                       "ReadNameKey/10000", Ratio::kLinear);

} // namespace
