#include "platform/util/Folders.h"

#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Settings.h"

namespace
{

std::wstring AsFolder(std::wstring_view path)
{
    return HNx::NormalizeSeparators(HNx::WithClosingSeparator(path));
}

std::wstring DefaultRoamingFolder()
{
    std::wstring configuration = HNxUtil::GetEnvVar(L"XDG_CONFIG_HOME");
    if (configuration.empty())
        configuration = HNxUtil::AddPaths(HNxUtil::GetEnvVar(L"HOME"), L".config");
    return HNxUtil::AddPaths(configuration.empty() ? HNx::GetDataFolder() : configuration, L"Morvelin");
}

} // namespace

std::wstring HNx::GetStylesFolder()
{
    return AsFolder(Settings().stylesFolder);
}

std::wstring HNx::GetDesignDataFolder()
{
    return AsFolder(Settings().designDataFolder);
}

uint32_t HNx::GetFolderOptions(uint32_t folderType)
{
    const auto found = Settings().folderOptions.find(folderType);
    return found != Settings().folderOptions.end() ? found->second : 0;
}

std::wstring HNxUtil::GetAppDataPathRoaming()
{
    const std::wstring& chosen = HNx::Settings().roamingFolder;
    std::wstring folder = AsFolder(chosen.empty() ? DefaultRoamingFolder() : chosen);
    // A folder that cannot be made shows as a failure to write into it.
    static_cast<void>(HNx::CreateFolders(folder));
    folder.pop_back();
    return folder;
}

std::wstring HNxFolderPreferences::GetVeltrinFolder()
{
    return HNx::Settings().assetLibraryFolder;
}

void HNxFolderPreferences::SetVeltrinFolder(std::wstring_view folder)
{
    HNx::Settings().assetLibraryFolder = folder;
}

void HNxFolderPreferences::SetVeltrinName(std::wstring_view fileName)
{
    HNx::Settings().assetLibraryName = fileName;
}

std::wstring HNxFolderPreferences::GetAppTextureFolder()
{
    return HNx::Settings().textureFolder;
}
