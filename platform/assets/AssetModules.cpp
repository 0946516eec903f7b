/*
 * Loads a library through the delay loader only after the core library has loaded, and gives each
 * module an entry function that checks the settings for it.
 */
#include "platform/assets/AssetModules.h"

#include "platform/os/Settings.h"
#include "platform/util/HNxDelayLoader.h"

namespace quorvane::platform::assets
{

namespace
{

enum class Module
{
    kCore,
    kAssetApi,
    kConverter,
};

/// The loader knows a module by its entry, so each has one of its own.
template <Module module>
int32_t Entry(HMODULE, uint32_t reason, void*)
{
    const HNxAssetPlatformSettings& settings = HNx::Settings().assetPlatform;
    const bool installed = module == Module::kConverter ? settings.converterInstalled : settings.installed;
    // Only the attach depends on the settings; the other reasons report success either way.
    return reason != DLL_PROCESS_ATTACH || installed;
}

bool LoadWithCore(const DelayLoadInfo& library)
{
    // When the core fails to load, the library itself is not tried.
    return HNx::DelayLoad({"zfl_core-6_1.dll", Entry<Module::kCore>}) && HNx::DelayLoad(library);
}

} // namespace

bool LoadAssetApi()
{
    return LoadWithCore({"qorvassetapi_new-16.dll", Entry<Module::kAssetApi>});
}

bool LoadMaterialXConverter()
{
    return LoadWithCore({"hvk_mtlx_converter.dll", Entry<Module::kConverter>});
}

} // namespace quorvane::platform::assets
