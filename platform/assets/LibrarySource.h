#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <string_view>

class KQxXmlElement;

namespace quorvane::platform::assets
{

/// Makes the bytes of a library file from its readable source, which data/assets/README.md describes. The same source
/// always gives the same bytes, GUIDs included.
/// @throws KQxXmlElement::exception when the source, or the folder's "AssetSchemas.xml", is wrong.
KQ_API Bytes CompileLibrary(const KQxXmlElement& source, std::wstring_view schemaFolder);

} // namespace quorvane::platform::assets
