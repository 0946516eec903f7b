#pragma once

#include <string>

/// Which asset library stands behind a collection. Every id is empty when there is no such library, and for a kind
/// that is not backed by assets.
namespace StyleAssetLibraries
{

/// The active library of the current project.
std::wstring ActiveId(const std::string& collectionName);

/// The library that the host calls active.
std::wstring HostsActiveId(const std::string& collectionName);

/// The library at the project's active path, which is opened if need be.
std::wstring IdAtActivePath(const std::string& collectionName);

/// Loads the project's libraries.
/// @return the id that was given or, for an empty one, that of the host's own material library.
std::wstring LoadProjectAndResolve(const std::wstring& libraryId, bool removeRedundant);

/// Opens the library and, beside a customer's, the host's own material library.
/// @return whether there is one of that id.
bool OpenWithSystemMaterials(const std::wstring& libraryId);

} // namespace StyleAssetLibraries
