#pragma once

#include "platform/Export.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::platform::core
{

class IDataStream;

using UTF8String = std::string;

} // namespace quorvane::platform::core

/// The asset platform. A schema says which properties an asset has, a definition is an asset as a library or a blob
/// stores it, and an instance is a live copy that can be changed. It is used from one thread.
namespace quorvane::platform::assets
{

class IAssetDefinition;
class IAssetDeSerializer;
class IAssetInstance;
class IAssetLibrary;
class IAssetLibraryManager;
class IAssetSchema;
class IAssetSerializer;

struct KQ_API InstanceReleaser
{
    void operator()(IAssetInstance* instance) const;
};

/// Owns one counted reference to an instance.
using InstanceRef = std::unique_ptr<IAssetInstance, InstanceReleaser>;

/// Definitions and schemas never change, and outlive their library for as long as they are held.
using DefinitionRef = std::shared_ptr<const IAssetDefinition>;
using SchemaRef = std::shared_ptr<const IAssetSchema>;

/// The locale whose text stands in for every text that another locale lacks.
inline constexpr std::wstring_view kEnglishLocale = L"eng";

inline constexpr std::wstring_view kMaterialType = L"physicalmaterial";
inline constexpr std::wstring_view kAppearanceType = L"materialappearance";
inline constexpr std::wstring_view kTextureType = L"texture";

/// The property to which a material's aspects, its appearance and its structural asset, are connected.
inline constexpr std::wstring_view kAspectsProperty = L"physmat_aspects";

/// No asset, live or stored, has a cycle of connections, more levels than this or, counting an asset once for every
/// path to it, more assets than this. Code may therefore recurse over connected assets without a guard.
inline constexpr size_t kMaxConnectionDepth = 16;
inline constexpr size_t kMaxConnectedAssets = 256;

} // namespace quorvane::platform::assets

namespace assets = quorvane::platform::assets;

using assets::IAssetDefinition;
using assets::IAssetDeSerializer;
using assets::IAssetInstance;
using assets::IAssetLibrary;
using assets::IAssetLibraryManager;
using assets::IAssetSchema;
using assets::IAssetSerializer;
using quorvane::platform::core::IDataStream;
using quorvane::platform::core::UTF8String;
