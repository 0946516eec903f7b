/*
 * Times adding, finding, union, subtraction and intersection on two selection sets that overlap by
 * half, with a set of its own and with a manager's preselection set. One function prepares the
 * sets and runs the operation it is given. The benchmarks and their targets are registered
 * together in a loop during static initialization.
 */
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "host/SampleDocument.h"
#include "host/model/SampleObject.h"
#include "host/selection/SampleSelection.h"
#include "kq/selection/FWxSelectionSetMgr.h"

#include <benchmark/benchmark.h>

namespace
{

using Set = SmartPtr<FWxSelectionSet>;

/// Two sets of one size that have half of their faces in common, as distinct picks.
struct Operands
{
    Operands(DMeSegment* model, int64_t size)
    {
        // Of each three faces, one goes to the second set alone, one to the first alone and one to
        // both. A size of 5,000 makes 7,500 faces: 5,000 in each set, 2,500 of them shared.
        for (int64_t i = 0; i < size * 3 / 2; ++i)
        {
            const auto* face = new (model) SampleObject(L"Face");
            if (i % 3 != 0)
                start->Add(SampleSelection::Pick(*face, SampleShape::kFace));
            if (i % 3 != 1)
                other->Add(SampleSelection::Pick(*face, SampleShape::kFace));
        }
    }

    Set start = new FWxSelectionSet;
    Set other = new FWxSelectionSet;
};

void Measure(benchmark::State& state, void (*operation)(FWxSelectionSet&, const Set&), bool isMirrored)
{
    const auto document = SampleDocument::Create();
    const Operands operands(document->ModelSegment(), state.range(0));
    const FWxSelectionSetMgr manager;
    // The mirrored case works on the set that the manager hands out, the other on a set that no
    // manager knows of.
    const Set set = isMirrored ? manager.GetPreSelectionSet() : MakeSmartPtr<FWxSelectionSet>();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Restores the contents that the last operation changed; otherwise a second union, say,
        // would have nothing left to add.
        set->SetSelections(operands.start);
        state.ResumeTiming();
        const Measured measured;
        operation(*set, operands.other);
    }
}

void AddEach(FWxSelectionSet& set, const Set& other)
{
    // Half of these faces are in the set already, so both new and repeated picks are measured.
    for (const auto& selection : other->GetSelections())
        set.Add(selection);
}

void FindEach(FWxSelectionSet& set, const Set& other)
{
    // Half of the searches succeed and half fail. The results are not used, so the compiler has to
    // be kept from dropping the calls.
    for (const auto& selection : other->GetSelections())
        benchmark::DoNotOptimize(set.Contains(selection));
}

std::vector<Ratio> RegisterAll()
{
    // The pointer type is written out so that the lambdas, which capture nothing, convert to it.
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
                ->Arg(5'000)
                ->Arg(50'000)
                ->Unit(benchmark::kMillisecond);
            // A growing vector copies its ratios, but a copy declares no target, so each is
            // declared once.
            ratios.emplace_back(title + " of 50,000 selections against 5,000" + (isMirrored ? ", mirrored" : ""),
                                name + "/50000", name + "/5000", Ratio::kLinear);
        }
    }
    return ratios;
}

// Initializing this constant is what registers the benchmarks, before main runs.
const std::vector<Ratio> kRatios = RegisterAll();

} // namespace
