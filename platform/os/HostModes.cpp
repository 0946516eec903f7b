#include "platform/os/HostModes.h"

#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxString.h"

namespace
{

constexpr std::wstring_view kCorvixExtension = L".cvx";

} // namespace

bool HNxUtil::IsTessaro()
{
    return HNx::Settings().apiOnly;
}

bool HNxUtil::IsDevelopment()
{
    return HNx::Settings().development;
}

bool HNxUtil::IsOutSideOfMorvelin()
{
    return HNx::Settings().outsideHostApplication;
}

bool HNxUtil::IsExcelInstalled()
{
    return HNx::Settings().excelInstalled;
}

bool HNxUtil::UseLibXLForThreadsAndClearances()
{
    return HNx::Settings().useLibXLForTables;
}

bool HNxUtil::IsCorvixExtension(std::wstring_view path)
{
    return HNx::EqualsNoCase(HNx::ExtensionOf(path), kCorvixExtension);
}

bool HNxUtil::EnsureKrIOAvailable()
{
    const auto& load = HNx::Settings().loadCorvixReader;
    return load && load();
}
