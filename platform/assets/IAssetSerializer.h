#pragma once

#include "platform/assets/AssetTypes.h"

#include <array>
#include <optional>

namespace quorvane::platform::assets
{

/// Collects instances into one blob, which needs no library to be read back.
class KQ_API IAssetSerializer
{
public:
    struct Options
    {
        /// Copies the files that URI values name into the blob.
        bool embedExternalResources = false;
        /// Selects the form of the blob. This platform has one, kStandardFormat.
        std::array<bool, 6> format{};
    };
    static constexpr std::array<bool, 6> kStandardFormat{false, false, false, true, false, true};
    static constexpr size_t kMaxResourceSize = 256 << 20;

    virtual ~IAssetSerializer() = default;

    /// Captures the instance and its connected assets as they are now.
    /// @return its id in the blob, which holds no colon; nothing when a file to embed is unreadable or too large.
    virtual std::optional<std::wstring> Add(const IAssetInstance& instance) = 0;

    /// Writes all that was added, from the stream's position. What the stream throws passes through.
    virtual bool WriteTo(IDataStream& stream) const = 0;
};

class KQ_API IAssetDeSerializer
{
public:
    virtual ~IAssetDeSerializer() = default;

    /// Reads the stream from its start, and does not keep it. @return false when it holds no sound blob.
    virtual bool Attach(IDataStream& stream) = 0;

    /// Makes a separate instance, with the GUID, asset id and library id that it was stored with.
    /// @return null when the blob has no such id.
    virtual InstanceRef Load(std::wstring_view id) const = 0;

    /// Unpacks the file that a reference beginning "zfl:?asset=/" or "zfl:?asset=\" names, and makes the reference
    /// that file's path. @return false, leaving it alone, when the blob has no such file or it cannot be written.
    virtual bool ResolveEmbeddedResource(std::wstring& reference) const = 0;
};

} // namespace quorvane::platform::assets
