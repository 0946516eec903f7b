/*
 * Measures how the cost of copying library styles into a new document grows from 200 styles to
 * 2,000. The library is shared by the whole process, so a run fills its collection once, copies
 * from it in every iteration and deletes it at the end; otherwise the second size would start with
 * the first one's styles.
 */
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "host/styles/SampleStyle.h"
#include "host/styles/SampleStyles.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr const char* kKind = "Balloon";

void CopyLibraryStyles(benchmark::State& state)
{
    KQxGlobalStylesManager& library = KQxGlobalStylesManager::GetInstance();
    FWxStylesCollection* collection = library.GetGlobalStylesCollection(kKind, false, {});
    FWxStyleRefs styles;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        const std::wstring name = L"Balloon " + std::to_wstring(i);
        styles.push_back(collection->AddStyle(new (library.GetSegment()) SampleStyle(kKind, name)));
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        auto document = SampleDocument::Create();
        KQxLocalStylesManager& manager = document->Get<SampleStyles>().Manager();
        state.ResumeTiming();

        {
            const Measured measured;
            manager.CopyStyle(styles);
        }

        state.PauseTiming();
        // The check and the release of the document both happen with the timer stopped, so neither
        // counts as copying.
        if (manager.GetStylesCollection(kKind, {})->GetStylesCount() != styles.size())
            state.SkipWithError("Not every style was copied.");
        document.reset();
        state.ResumeTiming();
    }
    library.DeleteStylesCollection(kKind);
}
BENCHMARK(CopyLibraryStyles)->Arg(200)->Arg(2'000)->Unit(benchmark::kMillisecond);
const Ratio kCopyRatio("Copying 2,000 library styles into a document against 200", "CopyLibraryStyles/2000",
                       "CopyLibraryStyles/200", Ratio::kLinear);

} // namespace
