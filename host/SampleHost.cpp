#include "host/SampleHost.h"

#include "host/SampleErrorNotice.h"
#include "host/SampleFileUtil.h"
#include "host/assets/SampleAssetStyles.h"
#include "host/assets/SampleProject.h"
#include "host/model/SampleObject.h"
#include "host/model/SamplePathServices.h"
#include "host/properties/SamplePropertyUtil.h"
#include "host/selection/SampleColorScheme.h"
#include "host/selection/SampleSelection.h"
#include "host/styles/SampleAnnotation.h"
#include "host/styles/SampleLayerServices.h"
#include "host/styles/SampleObjectDefaults.h"
#include "host/styles/SampleStandard.h"
#include "host/styles/SampleStyleServices.h"
#include "kq/KQxLibrary.h"
#include "platform/database/DMeMetaType.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/os/Settings.h"

#include <filesystem>

namespace
{

void CopyMissingFiles(const std::wstring& from, const std::wstring& to)
{
    namespace fs = std::filesystem;
    const fs::path source = HNx::NativePath(from);
    const fs::path target = HNx::NativePath(to);
    fs::create_directories(target);
    if (fs::exists(source))
        fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::skip_existing);
}

} // namespace

SampleHost::SampleHost(const std::wstring& folder) : m_folder(folder)
{
    UseOwnFolders();
    m_library = LoadModule(DllMain);
    if (!m_library)
        throw std::runtime_error("The library did not load.");
    AddServices();
}

SampleHost::~SampleHost()
{
    m_services.Clear();
    FreeLibrary(m_library);
}

std::wstring SampleHost::Path(std::wstring_view name) const
{
    return HNxUtil::AddPaths(m_folder, name);
}

void SampleHost::UseOwnFolders() const
{
    HNxSettings& settings = HNx::Settings();
    settings.designDataFolder = Path(L"DesignData");
    settings.stylesFolder = HNxUtil::AddPaths(settings.designDataFolder, L"Styles");
    settings.roamingFolder = Path(L"Roaming");
    settings.currentProject = MakeSampleProject(settings.designDataFolder);
    CopyMissingFiles(HNxUtil::AddPaths(HNx::GetDataFolder(), L"DesignData"), settings.designDataFolder);
}

void SampleHost::AddServices()
{
    // A class must be registered before a document that holds it is opened.
    _GetMeta<SampleObject>();
    _GetMeta<SampleStyle>();
    _GetMeta<SampleAnnotation>();
    SampleStyle::RegisterKinds();
    SampleAssetStyle::RegisterKinds();
    SampleStandard::RegisterKind();

    m_services.Add<SampleAssemblyPathUtil>();
    m_services.Add<SampleOccurrencePathUtil>();
    m_services.Add<SampleColorScheme>();
    SampleSelection::RegisterGenerators();
    m_services.Add<SampleErrorNotice>();
    m_services.Add<SampleFileUtil>();
    m_services.Add<SampleStyleUtil>();
    m_services.Add<SampleStyleRules>();
    m_services.Add<SampleLineTypeUtil>();
    m_services.Add<SampleDrawingExchange>();
    m_services.Add<SampleObjectDefaultsUpgrades>();
    m_services.Add<SampleLayerFixMigrator>();
    m_services.Add<SamplePropertyUtil>();
}
