#include "kq/DesignDataFolder.h"

#include "platform/os/HostModes.h"
#include "platform/os/Language.h"
#include "platform/os/Paths.h"
#include "platform/util/Folders.h"

std::wstring GetDesignDataFolderPath()
{
    return HNx::GetDesignDataFolder();
}

std::wstring GetLocalizedDesignDataFolder(std::wstring_view kind)
{
    std::wstring folder = GetDesignDataFolderPath();
    if (HNxUtil::IsDevelopment())
        return folder;
    return folder.append(kind) + HNx::kPathSeparator + HNxUtil::GetLanguagePackFolderName(L"Default") +
           HNx::kPathSeparator;
}
