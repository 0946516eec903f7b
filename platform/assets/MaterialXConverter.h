#pragma once

#include "platform/assets/AssetTypes.h"

#include <utility>

namespace hvk::MaterialTranslation
{

struct ConverterOptions
{
    /// What a reader of the document puts before its file names.
    UTF8String filePrefix;
};

/// Writes assets as one MaterialX document: a node with all the values of each asset and, for an appearance, a
/// material that renders it. The converter is loaded on first use; where it is not installed, every answer is empty.
class KQ_API MaterialXConverter
{
public:
    explicit MaterialXConverter(ConverterOptions options = {});

    /// Captures the instance as it is now. @return the name that it has in the document.
    UTF8String RegisterAssetForConversion(const IAssetInstance& instance);

    /// @return well-formed XML in UTF-8.
    UTF8String SerializeRegisteredAssetsForConversion() const;

private:
    bool m_loaded;
    ConverterOptions m_options;
    std::vector<std::pair<std::wstring, assets::InstanceRef>> m_assets;
};

} // namespace hvk::MaterialTranslation
