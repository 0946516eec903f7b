/*
 * Walks the thread and fastener tables as a user would go through a dialog, taking the first
 * choice from each list. Every thread type is followed down to one row, the clearance tables once.
 * The steps print what they find and throw on an empty list or a missing row; at the end no error
 * notices may have gathered.
 */
#include "host/SampleErrorNotice.h"
#include "host/tours/Tour.h"
#include "kq/Thread/KqCommonDatabaseUtils.h"
#include "platform/interfaces/IFxFastenerDatabase.h"
#include "platform/interfaces/IFxThreadDatabase.h"
#include "platform/util/Format.h"

namespace
{

constexpr bool kExternal = false;

/// Shows the choices and takes the first, as a user might in a dialog.
std::wstring Choose(const Tour& tour, std::wstring_view what, const std::vector<std::wstring>& choices)
{
    // An empty list throws here, which is what makes front() below valid.
    tour.Check(!choices.empty(), HNx::FormatString16(L"{}: {}", what, fmt::join(choices, L", ")));
    return choices.front();
}

void ChooseThread(const Tour& tour, IFxThreadDatabase& threads, const std::wstring& type)
{
    const std::wstring size = Choose(tour, type + L" sizes", threads.GetSizeDesignations(type, kExternal));
    const std::wstring designation =
        Choose(tour, L"  Designations", threads.GetThreadDesignations(type, size, kExternal));

    // Taper threads have no classes.
    const std::wstring threadClass =
        threads.IsParallelType(type)
            ? Choose(tour, L"  Classes", threads.GetThreadClasses(type, designation, kExternal))
            : std::wstring();

    // The row is owned by this function from here on, so it goes straight into a unique_ptr; the
    // check for null precedes its use.
    const std::unique_ptr<IFxThreadRowInfo> row(threads.FindRow(type, designation, threadClass, kExternal));
    tour.Check(row != nullptr, L"  Found " + designation);
    tour.Check(row->GetAxialPitchInCm() > 0.0,
               HNx::FormatString16(L"  Axial pitch {:.4f} cm, radial depth {:.4f} cm", row->GetAxialPitchInCm(),
                                   row->GetRadialDepthInCm()));
}

void ChooseClearance(const Tour& tour, IFxFastenerDatabase& fasteners)
{
    const std::wstring type = Choose(tour, L"Clearance tables", fasteners.GetFastenerTypes());
    const std::wstring fastener = Choose(tour, L"  Fasteners", fasteners.GetColumn1Values(type));
    // Sizes are listed by type alone, so the first fastener and the first size must also exist
    // together as a row; FindRow settles that.
    const std::wstring size = Choose(tour, L"  Sizes", fasteners.GetColumn2Values(type));

    const std::unique_ptr<IFxFastenerRowInfo> row(fasteners.FindRow(type, fastener, size));
    tour.Check(row != nullptr, L"  Found " + fastener + L" " + size);
    tour.Say(L"  A normal fit needs a hole of " + row->GetColumn5() + (row->IsMetric() ? L" mm" : L" in"));
}

} // namespace

void TablesTour(Tour& tour)
{
    auto* threads = DMe::StaticInterface<IFxThreadDatabase>();
    auto* fasteners = DMe::StaticInterface<IFxFastenerDatabase>();
    // Both interfaces are tested here once, as the helpers take them by reference.
    tour.Check(threads && fasteners, L"The library offers the tables in " + KqCommonDatabaseUtils::GetXLSDir());

    const std::vector<std::wstring> types = threads->GetThreadTypes();
    // Called for its output and its check for an empty list; the loop below takes all types, not
    // just the first.
    Choose(tour, L"Thread types", types);
    for (const std::wstring& type : types)
        ChooseThread(tour, *threads, type);
    ChooseClearance(tour, *fasteners);

    tour.Check(tour.Host().Get<SampleErrorNotice>().TakeNotices().empty(), L"The workbooks gave no errors");
}
