// kqhost [FOLDER]: tours the library, working in the folder or in a new scratch folder.
//
// Every tour runs in a process of its own, so what one reads of another's files has really come from the disk.

#include "host/tours/Tour.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <iostream>

namespace
{

struct TourEntry
{
    std::string_view title;
    void (*run)(Tour&);
};

constexpr TourEntry kTours[] = {
    {"Object foundation", FoundationTour},
    {"Object foundation, in a new process", FoundationReopenedTour},
    {"Styles", StylesTour},
    {"Styles, in a new process", StylesReopenedTour},
    {"Layers, object defaults and standards", StyleKindsTour},
    {"Layers, object defaults and standards, in a new process", StyleKindsReopenedTour},
    {"Attributes", AttributesTour},
    {"Attributes, in a new process", AttributesReopenedTour},
    {"Material and appearance assets", AssetsTour},
    {"Material and appearance assets, in a new process", AssetsReopenedTour},
    {"The assets of a document", AssetStylesTour},
    {"The assets of a document, in a new process", AssetStylesReopenedTour},
    {"Document properties", PropertiesTour},
    {"Document properties, in a new process", PropertiesReopenedTour},
    {"Thread and fastener tables", TablesTour},
    {"Selection sets", SelectionTour},
};

constexpr std::string_view kTourOption = "--tour";

bool RunTour(std::string_view title, const std::wstring& folder)
{
    try
    {
        const auto entry = std::ranges::find(kTours, title, &TourEntry::title);
        if (entry == std::end(kTours))
            throw std::runtime_error("There is no such tour.");
        std::cout << title << std::endl;
        SampleHost host(folder);
        Tour tour(host);
        entry->run(tour);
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

bool RunAllTours(const std::wstring& folder)
{
    const bool worked = std::ranges::all_of(kTours, [&](const TourEntry& entry) {
        return HNx::RunThisProgram({std::string(kTourOption), std::string(entry.title), HNx::MakeNarrowString(folder)});
    });
    std::cout << "The files are in " << HNx::MakeNarrowString(folder) << '\n';
    return worked;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == kTourOption)
        return RunTour(arguments[1], HNx::MakeWideString(arguments[2])) ? EXIT_SUCCESS : EXIT_FAILURE;

    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].starts_with('-')))
    {
        std::cerr << "Usage: kqhost [FOLDER]\n";
        return EXIT_FAILURE;
    }
    const std::wstring folder = arguments.empty() ? HNx::CreateTemporaryFolder() : HNx::MakeWideString(arguments[0]);
    if (folder.empty())
    {
        std::cerr << "There is no folder to work in.\n";
        return EXIT_FAILURE;
    }
    return RunAllTours(folder) ? EXIT_SUCCESS : EXIT_FAILURE;
}
