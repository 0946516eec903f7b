/*
 * Times saving and reopening a document of many linked objects, and finding the segment that an
 * address belongs to. The second benchmark also reads the allocation counter around its lookups
 * and fails if they allocated anything.
 */
#include "bench/AllocationCount.h"
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "host/SampleDocument.h"
#include "host/model/SampleObject.h"

#include <benchmark/benchmark.h>

namespace
{

std::vector<SampleObject*> AddObjects(DMeSegment* segment, int64_t count)
{
    std::vector<SampleObject*> objects;
    for (int64_t i = 0; i < count; ++i)
    {
        objects.push_back(new (segment) SampleObject(L"Face"));
        // The object is in the list already, so the first one links to itself and the others link
        // to the first.
        objects.back()->SetLink(objects.front());
    }
    return objects;
}

void SaveAndReopen(benchmark::State& state)
{
    const auto document = SampleDocument::Create();
    AddObjects(document->ModelSegment(), state.range(0));
    const std::wstring path = BenchHost().Path(L"Objects.kqd");
    for (auto _ : state)
    {
        const Measured measured;
        // The reopened document is a temporary that dies within the region, so its destruction is
        // measured too.
        if (!document->Save(path).IsSuccess() || !SampleDocument::Open(path))
            state.SkipWithError("The document did not come back.");
    }
}
BENCHMARK(SaveAndReopen)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
const Ratio kSaveRatio("Saving and reopening 100,000 objects against 10,000", "SaveAndReopen/100000",
                       "SaveAndReopen/10000", Ratio::kLinear);

void SegmentOf(benchmark::State& state)
{
    constexpr size_t kProbes = 1'000;
    const auto document = SampleDocument::Create();
    const auto objects = AddObjects(document->ModelSegment(), state.range(0));
    std::vector<const void*> probes;
    // Spreads a thousand probes evenly: among a million objects probe 3 is object 3,000, and among
    // a thousand it is object 3. The address is that of the link and not of the object.
    for (size_t i = 0; i < kProbes; ++i)
        probes.push_back(&objects[i * objects.size() / kProbes]->Link());

    uint64_t allocations = 0;
    for (auto _ : state)
    {
        const Measured measured;
        const uint64_t before = AllocationCount();
        for (const void* address : probes)
            benchmark::DoNotOptimize(DMe::SegmentOf(address));
        allocations += AllocationCount() - before;
    }
    if (allocations != 0)
        state.SkipWithError("SegmentOf allocated memory.");
}
BENCHMARK(SegmentOf)->Arg(1'000)->Arg(1'000'000);
// A thousand times the objects may cost three times as much at most, so a search through them one
// by one would not pass.
const Ratio kSegmentRatio("SegmentOf among a million objects against a thousand", "SegmentOf/1000000", "SegmentOf/1000",
                          3);

} // namespace
