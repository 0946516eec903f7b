/*
 * Times loading and saving a layers file through the global styles library, and parsing the same
 * file bare as a yardstick. The files are made once for each size, in folders of their own, and a
 * benchmark points the styles folder setting at one for as long as it runs. The library is shared
 * by the whole process, so it is unloaded between loads and at the end of each benchmark that
 * loads it.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>

namespace
{

using Library = KQxGlobalStylesManager;

constexpr const wchar_t* kFile = L"/Layers.xml";

// After an unload, this call is what loads the file.
FWxStylesCollection& Layers()
{
    return *Library::GetInstance().GetStylesCollection(KQxStylesManager::c_LayersCollection, {});
}

/// Unloads the library, and has the allocator merge the small blocks that this freed. It would otherwise do that work,
/// the unload's own, at the next large request: in the middle of the next load.
void UnloadWholly()
{
    constexpr size_t kLargeRequest = 64 * 1024;
    Library::Unload();
    void* block = std::malloc(kLargeRequest);
    // Without this the compiler could drop the unused pair of malloc and free, and with it the
    // merging.
    benchmark::DoNotOptimize(block);
    std::free(block);
}

/// A styles folder whose layers file has so many layers, as the library itself writes them.
std::wstring FolderWithLayers(int64_t count)
{
    const std::wstring folder = BenchHost().Path(L"Layers" + std::to_wstring(count));
    // Several benchmarks use the folder of 10,000 layers, and the first to ask for it makes it.
    if (HNx::IsFolder(folder))
        return folder;

    std::string text = "<Layers Version='1'>";
    for (int64_t i = 0; i < count; ++i)
    {
        text += "<Style LinePattern='28101' LineThickness='0.025' Color='0.25 0.5 0.75 1' LineTypeScale='1'>"
                "<Name Language='1033' Description='Edges of one component'>Layer " +
                std::to_string(i) + "</Name></Style>";
    }
    if (!HNx::CreateFolders(folder) || !HNx::SaveFile(folder + kFile, text + "</Layers>"))
        throw std::runtime_error("The layers could not be written.");

    // The setting has to change before the library is unloaded and loaded again, so that the text
    // above is read from the new folder. Saving then replaces it with the library's own form, and
    // the old setting returns at the end of the function.
    const ScopedValue stylesFolder(HNx::Settings().stylesFolder, folder);
    Library::Unload();
    Layers().SaveCollection();
    UnloadWholly();
    return folder;
}

void LoadLayers(benchmark::State& state)
{
    const ScopedValue stylesFolder(HNx::Settings().stylesFolder, FolderWithLayers(state.range(0)));
    for (auto _ : state)
    {
        {
            const Measured measured;
            // Asking for the count makes the library load, which is the work measured here.
            if (Layers().GetStylesCount() != state.range(0) || Library::IsDamaged())
                state.SkipWithError("The layers did not load.");
        }

        state.PauseTiming();
        UnloadWholly();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadLayers)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void ParseLayers(benchmark::State& state)
{
    // The size is fixed, so the benchmark is reported without an argument, as kParseRatio names
    // it.
    const std::string path = HNx::NativePath(FolderWithLayers(10'000) + kFile);
    for (auto _ : state)
    {
        const Measured measured;
        // The parsed document is a temporary, so freeing its tree is measured as well.
        if (!pugi::xml_document().load_file(path.c_str()))
            state.SkipWithError("The layers did not parse.");
    }
}
BENCHMARK(ParseLayers)->Unit(benchmark::kMillisecond);

void SaveLayers(benchmark::State& state)
{
    const ScopedValue stylesFolder(HNx::Settings().stylesFolder, FolderWithLayers(state.range(0)));
    // Loads the layers ahead of the loop, so that the saves do not pay for it. They are then the
    // one collection that SaveAllCollections should report.
    Layers();
    for (auto _ : state)
    {
        const Measured measured;
        if (Library::SaveAllCollections() != 1)
            state.SkipWithError("The layers were not saved.");
    }
    Library::Unload();
}
BENCHMARK(SaveLayers)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The limit is for what the library does beyond the parse: a load may cost ten times as much.
const Ratio kParseRatio("Loading 10,000 layers against a bare parse of their file", "LoadLayers/10000", "ParseLayers",
                        10);
const Ratio kLoadRatio("Loading 10,000 layers against 1,000", "LoadLayers/10000", "LoadLayers/1000", Ratio::kLinear);
const Ratio kSaveRatio("Saving 10,000 layers against 1,000", "SaveLayers/10000", "SaveLayers/1000", Ratio::kLinear);

} // namespace
