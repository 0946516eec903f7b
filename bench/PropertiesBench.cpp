/*
 * Times reading one property from a document file, and writing many custom properties and reading
 * them back. The first benchmark sets the property beside 0 or 50 MB of other streams, to show
 * whether the cost depends on the rest of the file. Both start from a document that is saved with
 * a title.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "host/SampleDocument.h"
#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr const wchar_t* kTitleText = L"Bracket";

std::wstring SaveDocument(size_t megabytesOfOtherStreams)
{
    const auto document = SampleDocument::Create();
    document->Rep().GetKQxPropertyManager()->Property(KQP::kSummary, KQP::kTitle)->Value(kTitleText);
    // Each stream has 1 << 20, that is 1,048,576, bytes, so an argument of 50 adds fifty streams
    // of a megabyte.
    for (size_t stream = 0; stream < megabytesOfOtherStreams; ++stream)
        document->Document().Storage().streams[L"Mesh " + std::to_wstring(stream)] = Bytes(1 << 20, 1);
    const std::wstring path = BenchHost().Path(L"Properties.kqd");
    // An empty path means that the save failed.
    return document->Save(path).IsSuccess() ? path : std::wstring();
}

void ReadOneProperty(benchmark::State& state)
{
    const std::wstring path = SaveDocument(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        const Measured measured;
        // The file is opened again in each iteration, so opening it is part of the measured cost.
        KQxPropertyFilenameSupport file(path, false);
        if (!file.Manager() || file.Manager()->Property(KQP::kSummary, KQP::kTitle)->Value() != kTitleText)
            state.SkipWithError("The title was not read.");
    }
}
BENCHMARK(ReadOneProperty)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);
// A limit of 3 leaves no room for a cost that grows in step with the other streams.
const Ratio kReadRatio("Reading one property beside 50 MB of other streams against none", "ReadOneProperty/50",
                       "ReadOneProperty/0", 3);

bool WriteAndReread(const std::wstring& path, int32_t count)
{
    KQxPropertyFilenameSupport writer(path, true);
    KQxPropertySet* written = writer.Manager()->PropertySet(KQP::kUserDefined);
    // Property 7 gets the value 7, so reading back can check each value against its name.
    for (int32_t number = 0; number < count; ++number)
        written->CreateCustomProperty(L"Property " + std::to_wstring(number), ScopedVariant::FromInt(number));
    // The writer is still alive when the reader opens the file, so the properties have to be
    // written here and not by its destructor.
    if (!writer.Flush())
        return false;

    KQxPropertyFilenameSupport reader(path, false);
    for (int32_t number = 0; number < count; ++number)
    {
        const KQxProperty* property =
            reader.Manager()->Property(KQP::kUserDefined, L"Property " + std::to_wstring(number));
        if (!property || property->RawDataInt() != number)
            return false;
    }
    return true;
}

void WriteAndRereadProperties(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each iteration gets a new file, or the names would exist from the one before.
        const std::wstring path = SaveDocument(0);
        state.ResumeTiming();
        const Measured measured;
        if (!WriteAndReread(path, static_cast<int32_t>(state.range(0))))
            state.SkipWithError("The properties did not come back.");
    }
}
BENCHMARK(WriteAndRereadProperties)->Arg(500)->Arg(5'000)->Unit(benchmark::kMillisecond);
const Ratio kWriteRatio("Writing and rereading 5,000 custom properties against 500", "WriteAndRereadProperties/5000",
                        "WriteAndRereadProperties/500", Ratio::kLinear);

} // namespace
