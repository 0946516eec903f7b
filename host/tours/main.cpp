// kqhost [--verbose] [FOLDER]: tours the library, working in the folder or in a new scratch folder.
//
// It shows one document with everything in it, then walks through each area of the library, whose steps it shows only
// on request. Every stage runs in a process of its own, so what it reads of another's files has come from the disk.

#include "host/tours/Tour.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{

namespace fs = std::filesystem;

// RunStage looks a route up by its name, in a new process that has nothing but the command line,
// so no two routes may share one.
struct Route
{
    /// Also that of an area's folder.
    std::string_view name;
    std::string_view summary;
    void (*first)(Tour&);
    /// Optional: goes on, in a new process, with the files of the first stage.
    void (*second)(Tour&) = nullptr;
};

constexpr Route kWholeDocument{"Document", "One document with everything in it", WholeDocumentTour,
                               WholeDocumentReopenedTour};

// The areas are walked in this order. Selection and Tables leave the second stage null and are
// finished after the first.
constexpr Route kAreas[] = {
    {"Foundation", "revisions and translated labels are saved and cloned", FoundationTour, FoundationReopenedTour},
    {"Styles", "an edited layer goes back to the library, and through an export file", StylesTour, StylesReopenedTour},
    {"StyleKinds", "old object defaults are upgraded, bound to a standard and purged", StyleKindsTour,
     StyleKindsReopenedTour},
    {"Properties", "the properties of a closed document are edited in its file", PropertiesTour,
     PropertiesReopenedTour},
    {"Assets", "an asset library is created, filled and emptied", AssetsTour, AssetsReopenedTour},
    {"AssetStyles", "a document's appearance is edited, with undo and redo", AssetStylesTour, AssetStylesReopenedTour},
    {"Attributes", "attributes are found by pattern and XPath, and synchronised", AttributesTour,
     AttributesReopenedTour},
    {"Selection", "picks are filtered, sorted, limited and highlighted", SelectionTour},
    {"Tables", "a thread of every type and a clearance hole are chosen", TablesTour},
};

constexpr char kVerboseOption[] = "--verbose";

// The program starts itself as: kqhost --stage ROUTE first|second shown|hidden FOLDER
constexpr char kStageOption[] = "--stage";
constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";
constexpr char kShown[] = "shown";
constexpr char kHidden[] = "hidden";

using Arguments = std::vector<std::string_view>;

// Runs a single stage in the current process. An exception derived from std::exception ends up as
// text on the error stream and as a false result, which main turns into a failing exit code.
bool RunStage(std::string_view routeName, bool isSecond, bool isShown, std::string_view folder)
{
    try
    {
        const auto area = std::ranges::find(kAreas, routeName, &Route::name);
        // A name that is in no area falls back to the whole document, so the name is compared once
        // more below: "Document" passes, while "Nowhere" meets the name "Document" and is refused.
        // A second stage asked of Tables is refused there too, before its null pointer could be
        // called.
        const Route& route = area != std::end(kAreas) ? *area : kWholeDocument;
        const auto stage = isSecond ? route.second : route.first;
        if (route.name != routeName || !stage)
            throw std::runtime_error("There is no such tour.");
        // Declared before the tour that is given it, so the host is destroyed after the tour.
        SampleHost host(HNx::MakeWideString(folder));
        Tour tour(host, isShown);
        stage(tour);
        return true;
    }
    catch (const std::exception& failure)
    {
        std::cerr << "FAILED: " << failure.what() << '\n';
        for (const HNxResult& result : HNx::TakeReportedResults())
            std::cerr << "  " << HNx::MakeNarrowString(result.GetString()) << '\n';
        return false;
    }
}

// Runs the route's stages as child processes. The second is started only if the first succeeded,
// since it goes on with the files left in the same folder.
bool Walk(const Route& route, bool isShown, const fs::path& folder)
{
    const auto run = [&](const char* stage) {
        // Run takes a command line for a stage only if it has exactly these five arguments in this
        // order, so a change here needs the same change there and in RunStage.
        return HNx::RunThisProgram({kStageOption, std::string(route.name), stage, isShown ? kShown : kHidden, folder});
    };
    if (!run(kFirst))
        return false;
    if (route.second && isShown)
        std::cout << "In a new process" << std::endl;
    // Without a second stage the first one's success is enough.
    return !route.second || run(kSecond);
}

bool WalkAreas(bool isVerbose, const fs::path& folder)
{
    std::cout << "\nEach area by itself";
    if (!isVerbose)
        std::cout << " (" << kVerboseOption << " shows the steps)";
    std::cout << std::endl;
    // Stops at the first area that fails; later ones are neither announced nor run. Each works in
    // a subfolder with its own name, such as Areas/Styles.
    return std::ranges::all_of(kAreas, [&](const Route& area) {
        std::cout << (isVerbose ? "\n" : "  ") << area.name << ": " << area.summary << std::endl;
        return Walk(area, isVerbose, folder / area.name);
    });
}

bool WalkEverything(bool isVerbose, const fs::path& folder)
{
    std::cout << kWholeDocument.summary << std::endl;
    // The whole document always shows its steps; the verbose option affects only the areas. These
    // are skipped if the document fails.
    const bool worked = Walk(kWholeDocument, true, folder) && WalkAreas(isVerbose, folder / "Areas");
    std::cout << '\n' << (worked ? "Every step worked." : "A step failed.");
    std::cout << " The files are in " << folder.native() << '\n';
    return worked;
}

/// Absolute; empty when there is none.
fs::path WorkingFolder(const Arguments& arguments)
{
    const std::wstring folder = arguments.empty() ? HNx::CreateTemporaryFolder() : HNx::MakeWideString(arguments[0]);
    std::error_code error;
    // The folder has to exist before fs::canonical can resolve it. With an error code passed in, a
    // failure there gives an empty path instead of an exception, and Run reports both cases alike.
    return HNx::CreateFolders(folder) ? fs::canonical(HNx::NativePath(folder), error) : fs::path();
}

bool Run(Arguments arguments)
{
    // Tested before the user's options, as five arguments would otherwise be answered with the
    // usage text.
    if (arguments.size() == 5 && arguments[0] == kStageOption)
        return RunStage(arguments[1], arguments[2] == kSecond, arguments[3] == kShown, arguments[4]);

    // Removes each occurrence, so the option may stand before or after the folder. What is left
    // can only be one folder, and a word with a leading dash is taken for a mistyped option.
    const bool isVerbose = std::erase(arguments, kVerboseOption) > 0;
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].starts_with('-')))
    {
        std::cerr << "Usage: kqhost [" << kVerboseOption << "] [FOLDER]\n";
        return false;
    }
    const fs::path folder = WorkingFolder(arguments);
    if (folder.empty())
    {
        std::cerr << "The folder to work in cannot be made.\n";
        return false;
    }
    return WalkEverything(isVerbose, folder);
}

} // namespace

int main(int argc, char* argv[])
{
    return Run({argv + 1, argv + argc}) ? EXIT_SUCCESS : EXIT_FAILURE;
}
