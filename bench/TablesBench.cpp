/*
 * Measures loading a thread table from a generated workbook, and sets it against two yardsticks:
 * the same load with a tenth of the rows, and bare unzipping and parsing of one sheet. Both
 * benchmarks take their workbook from the same helper, so the 2,000-row file is written once and
 * compared like with like.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxThreadDatabase.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/spreadsheet/ZipArchive.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/Workbooks.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace
{

constexpr const wchar_t* kWorkbook = L"/XLS/Default/Thread.xlsx";

/// A design-data folder whose thread workbook has 20 sheets of so many rows, each with a new custom designation.
std::wstring FolderWithRows(int64_t rows)
{
    const std::wstring folder = BenchHost().Path(L"Tables" + std::to_wstring(rows));
    // An existing folder is taken as complete and reused, which keeps the slow writing of the
    // workbook to the first call for a given row count.
    if (!HNx::IsFolder(folder))
    {
        // The text is a Python expression with the row count spliced into its range. Integer
        // division gives four successive rows the same first cell: rows 196 to 199 all get 49.
        WriteWorkbook(folder + kWorkbook, R"({f'Family {s}': [['MP', None, None, s], [], []] + [
            [r // 4, None, f'T{s}-{r}', f'Custom {s}-{r}', 1.25, '6g', *(r + c / 8 for c in range(7)),
             '6H', *(r + c / 16 for c in range(9))]
            for r in range()" + std::to_string(rows) +
                                              ")] for s in range(1, 21)}");
    }
    return folder;
}

void LoadThreadTable(benchmark::State& state)
{
    const ScopedValue folder(HNx::Settings().designDataFolder, FolderWithRows(state.range(0)));
    IFxThreadDatabase& threads = *DMe::StaticInterface<IFxThreadDatabase>();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Reset drops what the last iteration loaded, and asking for the types reads the sheet
        // list again, so that the timed part is left with the table itself.
        threads.Reset();
        threads.GetThreadTypes();
        state.ResumeTiming();

        const Measured measured;
        // Row 199 is the last one of the smaller workbook, so this designation exists at both
        // sizes.
        if (threads.GetCustomDesignation(L"Family 10", L"T10-199") != L"Custom 10-199")
            state.SkipWithError("The table did not load.");
    }
    threads.Reset();
}
// A fixed count, since the untimed reading of the sheet list takes far longer than the load.
BENCHMARK(LoadThreadTable)->Arg(200)->Arg(2'000)->Iterations(20)->Unit(benchmark::kMillisecond);

void UnzipAndParseSheet(benchmark::State& state)
{
    const std::wstring path = FolderWithRows(2'000) + kWorkbook;
    for (auto _ : state)
    {
        const Measured measured;
        ZipArchive archive(path);
        Bytes sheet = archive.Unpack("xl/worksheets/sheet10.xml").value_or(Bytes());
        // Parsing in place modifies the buffer, hence the mutable copy. A missing sheet becomes an
        // empty buffer, which pugixml rejects, so it is reported here too.
        if (!pugi::xml_document().load_buffer_inplace(sheet.data(), sheet.size()))
            state.SkipWithError("The sheet could not be read.");

        // Some versions of openpyxl put the texts into the sheet instead.
        if (std::optional<Bytes> texts = archive.Unpack("xl/sharedStrings.xml"))
            pugi::xml_document().load_buffer_inplace(texts->data(), texts->size());
    }
}
BENCHMARK(UnzipAndParseSheet)->Unit(benchmark::kMillisecond);

const Ratio kParseRatio("Loading a thread table against unzipping and parsing it", "LoadThreadTable/2000",
                        "UnzipAndParseSheet", 5);
const Ratio kRowsRatio("Loading a thread table of 2,000 rows against 200", "LoadThreadTable/2000",
                       "LoadThreadTable/200", Ratio::kLinear);

} // namespace
