#pragma once

#include <string>

/// With a closing separator; empty when the host has none.
std::wstring GetDesignDataFolderPath();

/// Where the design data of one kind, such as "XML", lies for the current language pack, with a closing separator.
/// A development environment keeps all kinds in the design-data folder itself.
std::wstring GetLocalizedDesignDataFolder(std::wstring_view kind);
