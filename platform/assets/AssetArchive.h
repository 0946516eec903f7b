#pragma once

#include "platform/assets/AssetDefinition.h"

namespace quorvane::platform::assets
{

/// What a library file or a blob holds.
///
/// The bytes are a signature, a version, the id, and four tables: schemas, definitions, named assets and resources. A
/// definition names its schema and its connected definitions by their places in the tables, and may connect only those
/// before it. That keeps shared assets shared, and leaves no way to write a cycle.
struct AssetArchive
{
    /// The values are the signatures, "QLIB" and "QBLB".
    enum class Kind : uint32_t
    {
        kLibrary = 0x42494C51,
        kBlob = 0x424C4251,
    };

    /// @return nothing unless the bytes are one whole, sound archive of that kind.
    static std::optional<AssetArchive> Decode(ByteView bytes, Kind kind);
    Bytes Encode(Kind kind) const;

    std::wstring id;
    std::map<std::wstring, DefinitionPtr, std::less<>> assets;
    std::map<std::wstring, Bytes, std::less<>> resources;
};

} // namespace quorvane::platform::assets
