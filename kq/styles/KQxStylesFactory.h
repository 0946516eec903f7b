#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <vector>

class FWxStyle;
class KQxVeltrinAssetPtr;
class KQxXmlElement;

/// Making one registers a style kind, in place of an earlier one of the same collection, until StyleKinds::Unregister.
/// Any function may be null. The styles that they make are library styles, in no collection yet.
class KQ_API KQxStylesFactory
{
public:
    using CreateFromXml = FWxStyle* (*)(const KQxXmlElement& element, int32_t fileVersion);
    using GetVersion = int32_t (*)();
    using CreateByName = FWxStyle* (*)(const std::wstring& name, const std::wstring& libraryId);
    using CreateFromXmlWithAsset = FWxStyle* (*)(const KQxXmlElement& element, int32_t fileVersion, bool& flag,
                                                 KQxVeltrinAssetPtr& asset);

    /// The second version and the creation with an asset are kept for the host; the library calls neither.
    KQxStylesFactory(const std::string& collectionName, CreateFromXml createFromXml, GetVersion version = nullptr,
                     GetVersion secondVersion = nullptr, CreateByName createByName = nullptr,
                     CreateFromXmlWithAsset createFromXmlWithAsset = nullptr);

    /// Has the project's asset libraries loaded again on the next request.
    static void ResetVeltrinLibManagerAllLoaded();
};

/// The registered kinds, by internal collection name.
namespace StyleKinds
{

/// Null when the kind is unknown, lacks the function or makes no style.
/// @{
FWxStyle* CreateByName(const std::string& collectionName, const std::wstring& name, const std::wstring& libraryId);
FWxStyle* CreateFromXml(const std::string& collectionName, const KQxXmlElement& element, int32_t fileVersion);
/// @}

/// The version of the kind's data in files: 1 unless the kind tells another, whatever its descriptor says.
int32_t Version(const std::string& collectionName);

bool IsRegistered(const std::string& collectionName);
bool CanCreateFromXml(const std::string& collectionName);

/// In ascending order.
std::vector<std::string> RegisteredNames();

/// Makes the kind unknown again. The library registers its own kinds only when it is first loaded.
void Unregister(const std::string& collectionName);

} // namespace StyleKinds
