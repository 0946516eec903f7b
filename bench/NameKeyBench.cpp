#include "bench/Ratio.h"
#include "kq/currency/KQxObjectNameKey.h"

#include <benchmark/benchmark.h>

namespace
{

void ReadNameKey(benchmark::State& state)
{
    std::wstring text = L"ONK.0";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += L"/Name.0:STR(Extrusion " + std::to_wstring(i % 10) + L")";
    for (auto _ : state)
    {
        KQxObjectNameKey key;
        if (!KQxObjectNameKey::MakeObjectNameKey(text, key).IsSuccess())
            state.SkipWithError("The key was not read.");
    }
}
BENCHMARK(ReadNameKey)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
const Ratio kReadRatio("Reading a naming key of 100,000 segments against 10,000", "ReadNameKey/100000",
                       "ReadNameKey/10000", 15);

} // namespace
