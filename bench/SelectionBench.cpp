#include "bench/Ratio.h"
#include "host/SampleDocument.h"
#include "host/SampleObject.h"
#include "host/SampleSelection.h"
#include "kq/selection/FWxSelectionSetMgr.h"

#include <benchmark/benchmark.h>

namespace
{

using Set = SmartPtr<FWxSelectionSet>;

constexpr int64_t kFew = 5'000;
constexpr int64_t kMany = 50'000;

/// Applies the operation to two sets of the given size that have half of their faces in common, as distinct picks.
void Measure(benchmark::State& state, void (*operation)(FWxSelectionSet&, const Set&), bool isMirrored)
{
    const int64_t count = state.range(0);
    const auto document = SampleDocument::Create();
    const Set start = new FWxSelectionSet;
    const Set other = new FWxSelectionSet;
    for (int64_t i = 0; i < count * 3 / 2; ++i)
    {
        const auto* face = new (document->ModelSegment()) SampleObject(L"Face");
        if (i % 3 != 0)
            start->Add(SampleSelection::Pick(*face, SampleShape::kFace));
        if (i % 3 != 1)
            other->Add(SampleSelection::Pick(*face, SampleShape::kFace));
    }

    FWxSelectionSetMgr manager;
    const Set set = isMirrored ? manager.GetPreSelectionSet() : MakeSmartPtr<FWxSelectionSet>();
    for (auto _ : state)
    {
        state.PauseTiming();
        set->SetSelections(start);
        state.ResumeTiming();
        operation(*set, other);
    }
}

void AddEach(FWxSelectionSet& set, const Set& other)
{
    for (const auto& selection : other->GetSelections())
        set.Add(selection);
}

void FindEach(FWxSelectionSet& set, const Set& other)
{
    for (const auto& selection : other->GetSelections())
        benchmark::DoNotOptimize(set.Contains(selection));
}

std::vector<Ratio> RegisterAll()
{
    const std::pair<std::string, void (*)(FWxSelectionSet&, const Set&)> operations[] = {
        {"Add", AddEach},
        {"Find", FindEach},
        {"Union", [](FWxSelectionSet& set, const Set& other) { set.Union(other); }},
        {"Subtract", [](FWxSelectionSet& set, const Set& other) { set.Subtract(other); }},
        {"Intersect", [](FWxSelectionSet& set, const Set& other) { set.Intersect(other); }},
    };
    std::vector<Ratio> ratios;
    for (const auto& [title, operation] : operations)
    {
        for (const bool isMirrored : {false, true})
        {
            const std::string name = "Selection" + title + (isMirrored ? "Mirrored" : "");
            benchmark::RegisterBenchmark(name.c_str(), Measure, operation, isMirrored)
                ->Arg(kFew)
                ->Arg(kMany)
                ->Unit(benchmark::kMillisecond);
            ratios.emplace_back(title + " of 50,000 selections against 5,000" + (isMirrored ? ", mirrored" : ""),
                                name + "/" + std::to_string(kMany), name + "/" + std::to_string(kFew), 15);
        }
    }
    return ratios;
}

const std::vector<Ratio> kRatios = RegisterAll();

} // namespace
