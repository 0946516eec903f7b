/*
 * Builds the default folders of the settings below the data folder, and hands out the one
 * instance, made on the first call of HNx::Settings.
 */
#include "platform/os/Settings.h"

#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/util/Immortal.h"

// Members are initialised in the order of their declaration, so stylesFolder can build on
// designDataFolder, which is declared before it.
HNxSettings::HNxSettings()
    : languagePacksFolder(HNxUtil::AddPaths(HNx::GetDataFolder(), L"LanguagePacks")),
      designDataFolder(HNxUtil::AddPaths(HNx::GetDataFolder(), L"DesignData")),
      stylesFolder(HNxUtil::AddPaths(designDataFolder, L"Styles"))
{
    const std::wstring assetFolder = HNxUtil::AddPaths(HNx::GetDataFolder(), L"AssetLibraries");
    assetPlatform.systemLibraries = {
        {HNxUtil::AddPaths(assetFolder, L"assetlibrary_base.qorvlib"), HNxAssetPlatformSettings::kFullContentLevel}};
    assetPlatform.textureFolder = HNxUtil::AddPaths(assetFolder, L"Textures");
}

HNxSettings& HNx::Settings()
{
    static const Immortal<HNxSettings> settings;
    return *settings;
}
