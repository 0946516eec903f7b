#pragma once

#include "platform/Export.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Language.h"
#include "platform/os/Time.h"
#include "platform/util/HNxVersionInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HNxMorvelinProject;

/// What is installed of the asset platform.
struct HNxAssetPlatformSettings
{
    static constexpr uint32_t kFullContentLevel = 15;

    bool installed = true;
    bool converterInstalled = true; ///< The MaterialX converter.
    /// The path of each system library, and the level of its content.
    std::vector<std::pair<std::wstring, uint32_t>> systemLibraries;
    std::wstring textureFolder;
};

/// Everything that the platform answers on the host's behalf. The host fills it before it loads the library, and may
/// change it between calls. The library never reads it directly: it asks the platform's queries.
struct KQ_API HNxSettings
{
    /// The folders start out below HNx::GetDataFolder.
    HNxSettings();

    // Folders may be given with or without a closing separator.
    std::wstring languagePacksFolder;
    std::wstring designDataFolder;
    std::wstring stylesFolder;
    std::wstring assetLibraryFolder; ///< Empty until the host or the library has found it.
    std::wstring assetLibraryName;
    std::wstring textureFolder;
    std::wstring roamingFolder; ///< Holds the preferences too. Empty means one in the user's configuration folder.
    std::map<uint32_t, uint32_t> folderOptions; ///< By folder type; see Folders.h.
    std::shared_ptr<HNxMorvelinProject> currentProject;
    HNxAssetPlatformSettings assetPlatform;

    LANGID runningLanguage = kEnglishUnitedStates; ///< An id of no language makes collation fail.
    LCID userLocale = kEnglishUnitedStates;
    std::wstring languagePack; ///< The name of its folder. Empty means the default pack.

    HNxVersionInfo version{30, 0, 0, 100};
    bool apiOnly = false; ///< IsTessaro.
    bool development = false;
    bool outsideHostApplication = false;
    bool excelInstalled = false;
    bool useLibXLForTables = false;
    /// Loads the reader of the 2D CAD product's files and tells whether it could. Unset means that there is none.
    std::function<bool()> loadCorvixReader;

    std::function<FILETIME()> clock; ///< UTC. Unset means the system's clock.
    std::string timeZone;            ///< Such as "Europe/Berlin". Empty means the system's zone.

    /// Answers the button that was pressed. Unset, the text goes to the debugger output and the answer is IDCANCEL.
    std::function<int(std::wstring_view text, std::wstring_view caption, uint32_t style)> messageBox;
    std::function<void(std::wstring_view text)> bugAlert;    ///< Unset, the text goes to the debugger output.
    std::function<void(std::wstring_view text)> debugOutput; ///< Unset, the text goes to standard error.
    std::function<void()> debugBreak;                        ///< Unset, a break stops only under a debugger.
};

namespace HNx
{

/// The process's one set of settings. Not synchronised; never destroyed.
KQ_API HNxSettings& Settings();

} // namespace HNx
