#pragma once

#include "platform/assets/AssetTypes.h"

#include <iosfwd>

/// Shows assets as text, for debugging.
class KQ_API KQxDebugTools
{
public:
    KQxDebugTools() = delete;

    /// Writes one line of comma-separated fields: the English name, id, type, English description, revision, property
    /// count and library id of the definition, whether it is hidden, and every property's name and first item. A text
    /// is followed by the size and the dimensions of the file that it names, or by zeros.
    ///
    /// The lines of connected assets come first, with this asset's name as their indent. Null writes nothing.
    /// @param indent the first field, unless it is empty.
    static void DumpVeltrinAssetInstance(const IAssetInstance* instance, std::wostream& out,
                                         const std::wstring& indent);

    /// Appends the same text, in UTF-8, to a file that is created if need be. A failure goes unreported.
    static void DumpVeltrinAssetInstance(const IAssetInstance* instance, const std::wstring& path);
};
