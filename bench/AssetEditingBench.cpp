/*
 * Times changing the category of a whole library of materials and deleting them, with 500 and with
 * 5,000. Both benchmarks pass their edit as a function to one driver, which compiles the library
 * once and then, with the timer paused, writes, opens and lists it afresh for each iteration.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "platform/assets/LibrarySource.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/xml/KQxXmlElement.h"

#include <benchmark/benchmark.h>

namespace
{

using Assets = KQxVeltrinAPIUtils;
using Ids = std::vector<std::wstring>;

/// The bytes of a library of so many materials, each with an appearance of its own.
Bytes CompileMaterials(int64_t count)
{
    std::wstring assets;
    for (int64_t i = 0; i < count; ++i)
    {
        // Number 7 gives the pair Look-7 and Alloy-7, the second using the first. The driver
        // expects as many material ids as there are pairs, so the appearances must not be listed
        // as materials.
        assets += HNx::FormatString16(L"<Asset id='Look-{0}' schema='MetalSchema' name='Look {0}'/>"
                                      L"<Asset id='Alloy-{0}' schema='PhysMatSchema' name='Alloy {0}'>"
                                      L"<physmat_aspects><Use id='Look-{0}'/></physmat_aspects></Asset>",
                                      i);
    }
    KQxXmlElement source;
    source.xml(L"<AssetLibrary id='Alloys'>" + assets + L"</AssetLibrary>");
    return assets::CompileLibrary(source, BenchHost().Path(L"DesignData"));
}

/// Times one call that edits every material of a freshly opened library.
void EditEveryMaterial(benchmark::State& state, bool (*edit)(const std::wstring& path, const Ids& ids))
{
    const std::wstring path = BenchHost().Path(L"Alloys.qorvlib");
    const Bytes library = CompileMaterials(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        // An edit must not carry over, since after a deletion the next iteration would find
        // nothing to delete. The library is therefore removed and its file written again from the
        // same bytes.
        Assets::RemoveLibrary(path);
        Ids ids;
        Ids categories;
        // The steps depend on one another in this order, and the first that fails stops the rest.
        const bool ready = HNx::SaveFile(path, library) && Assets::OpenVeltrinLibrary(path) &&
                           Assets::GetAssetsOnType(path, AssetTypeEnum::kMaterial, ids, categories);
        state.ResumeTiming();

        const Measured measured;
        // The edit runs last in this condition, and so not at all on a library that was not set up
        // with the full count.
        if (!ready || std::ssize(ids) != state.range(0) || !edit(path, ids))
            state.SkipWithError("The materials were not all edited.");
    }
    Assets::RemoveLibrary(path);
}

void RecategorizeMaterials(benchmark::State& state)
{
    EditEveryMaterial(state, [](const std::wstring& path, const Ids& ids) {
        return Assets::ChangeAssetsCategory(path, ids, L"", L"Stock");
    });
}
BENCHMARK(RecategorizeMaterials)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);
// The names are the function and its argument, so a change to an Arg above has to be made here
// too.
const Ratio kCategoryRatio("Changing the category of 5,000 materials against 500", "RecategorizeMaterials/5000",
                           "RecategorizeMaterials/500", Ratio::kLinear);

void DeleteMaterials(benchmark::State& state)
{
    EditEveryMaterial(state, [](const std::wstring& path, const Ids& ids) {
        return Assets::DeleteAssets(path, AssetTypeEnum::kMaterial, ids);
    });
}
BENCHMARK(DeleteMaterials)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);
const Ratio kDeleteRatio("Deleting 5,000 materials against 500", "DeleteMaterials/5000", "DeleteMaterials/500",
                         Ratio::kLinear);

} // namespace
