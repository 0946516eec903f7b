#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

namespace HNx
{

inline constexpr uint32_t kStylesFolderType = 5;
/// A bit of a folder's options.
inline constexpr uint32_t kFolderIsReadOnly = 2;

/// With a closing separator; empty when the host has none.
KQ_API std::wstring GetStylesFolder();
/// With a closing separator; empty when the host has none.
KQ_API std::wstring GetDesignDataFolder();
KQ_API uint32_t GetFolderOptions(uint32_t folderType);

} // namespace HNx

namespace HNxUtil
{

inline std::wstring GetDesignDataPathName()
{
    return HNx::GetDesignDataFolder();
}

/// The user's application-data folder, without a closing separator. It is created when it is missing.
KQ_API std::wstring GetAppDataPathRoaming();

} // namespace HNxUtil

/// Where the host keeps asset libraries and textures. Folders are handed out as they were set.
namespace HNxFolderPreferences
{

KQ_API std::wstring GetVeltrinFolder();
KQ_API void SetVeltrinFolder(std::wstring_view folder);
/// Records the file name of the asset library in use.
KQ_API void SetVeltrinName(std::wstring_view fileName);
KQ_API std::wstring GetAppTextureFolder();

} // namespace HNxFolderPreferences
