/*
 * Times two ways in which appearance styles come by their assets: a library is loaded and fills a
 * global styles collection, or a reopened document resolves the asset of each of its styles. The
 * input is written once, before the loop. Each iteration then starts from an unloaded library or a
 * newly opened document, so that the work is done again and not found done.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "host/assets/SampleAssetStyles.h"
#include "host/styles/SampleStyles.h"
#include "kq/assets/AssetStyles.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/assets/LibrarySource.h"
#include "platform/os/Files.h"
#include "platform/xml/KQxXmlElement.h"

#include <benchmark/benchmark.h>

namespace
{

const std::string& Colors()
{
    return KQxStylesManager::c_RenderingCollection;
}

/// @return the path of a new library of so many appearances.
std::wstring WriteLibrary(const std::wstring& id, int64_t count)
{
    KQxXmlElement source(L"AssetLibrary");
    // The id also names the file, and OpenAssetLibrary asks for the styles collection by it.
    source[L"id"] = id;
    for (int64_t i = 0; i < count; ++i)
    {
        KQxXmlElement asset(L"Asset");
        asset[L"id"] = L"Paint-" + std::to_wstring(i);
        asset[L"schema"] = L"GenericSchema";
        asset[L"name"] = L"Paint " + std::to_wstring(i);
        asset[L"categories"] = L"Paint";
        source.push_back(std::move(asset));
    }
    const std::wstring path = BenchHost().Path(id + L".qorvlib");
    if (!HNx::SaveFile(path, assets::CompileLibrary(source, BenchHost().Path(L"DesignData"))))
        throw std::runtime_error("The asset library could not be written.");
    return path;
}

/// @return the path of a new document with so many appearances of its own.
std::wstring WriteDocument(int64_t count)
{
    const std::wstring path = BenchHost().Path(L"Appearances.kqd");
    const auto document = SampleDocument::Create();
    FWxStylesCollection* styles = document->Get<SampleStyles>().GetStylesCollection(Colors());
    for (int64_t i = 0; i < count; ++i)
    {
        // The style is allocated in the document's primary segment and the collection gets the
        // bare pointer; nothing here deletes it.
        auto* style = new (document->PrimarySegment()) SampleAppearanceStyle(L"Wood-001", {});
        // Called for its effect on the style, as the result is dropped. The name that follows,
        // such as "Board 7", differs from the id Wood-001, and ResolveFromBlob expects the asset
        // to bear it after reopening.
        style->GetEditVeltrinAssetInstance(true);
        style->SetStyleName(L"Board " + std::to_wstring(i));
        styles->AddStyle(style);
    }
    if (!document->Save(path).IsSuccess())
        throw std::runtime_error("The document could not be written.");
    return path;
}

void OpenAssetLibrary(benchmark::State& state)
{
    // With the count in the id the two sizes get libraries and files of their own, Paints500 and
    // Paints5000.
    const std::wstring id = L"Paints" + std::to_wstring(state.range(0));
    const std::wstring path = WriteLibrary(id, state.range(0));
    KQxVeltrinLibManager& libraries = KQxVeltrinLibManager::GetVeltrinLibManager(true);
    // Done once before the loop, which keeps its cost out of the timings.
    libraries.LoadAllVeltrinLibsFromProject(false);
    KQxGlobalStylesManager& styles = KQxGlobalStylesManager::GetInstance();

    for (auto _ : state)
    {
        {
            const Measured measured;
            libraries.LoadVeltrinLibByPath(path);
            // Asking for the collection belongs to the measured work, since the target covers
            // filling the styles as well as loading the library. The braces end the region before
            // the clean-up.
            if (styles.GetStylesCollection(Colors(), id)->GetStylesCount() != state.range(0))
                state.SkipWithError("The styles did not all load.");
        }

        state.PauseTiming();
        // Both the styles and the library have to go, or the next iteration would not start from
        // nothing.
        styles.DeleteStylesCollection(Colors());
        libraries.UnloadLibrary(path);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenAssetLibrary)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);
const Ratio kLibraryRatio("Opening a library of 5,000 assets and filling its styles against one of 500",
                          "OpenAssetLibrary/5000", "OpenAssetLibrary/500", Ratio::kLinear);

void ResolveFromBlob(benchmark::State& state)
{
    const std::wstring path = WriteDocument(state.range(0));
    // Declared outside the loop so that a document is destroyed while the timer is paused: the
    // assignment below opens the new one and then releases the old.
    std::unique_ptr<SampleDocument> document;
    for (auto _ : state)
    {
        state.PauseTiming();
        document = SampleDocument::Open(path);
        state.ResumeTiming();

        const Measured measured;
        for (const auto* style : AssetStylesOf(document->Get<SampleStyles>().GetStylesCollection(Colors())))
        {
            if (KQxVeltrinUtil::GetAssetInstanceUIName(style->GetVeltrinAssetInstance(true)) != style->GetStyleName())
                state.SkipWithError("An asset did not come from the blob.");
        }
    }
}
BENCHMARK(ResolveFromBlob)->Arg(100)->Arg(1'000)->Unit(benchmark::kMillisecond);
const Ratio kBlobRatio("Resolving 1,000 styles from a document's blob against 100", "ResolveFromBlob/1000",
                       "ResolveFromBlob/100", Ratio::kLinear);

} // namespace
