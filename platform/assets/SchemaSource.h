#pragma once

#include "platform/assets/AssetSchema.h"
#include "platform/xml/KQxXmlElement.h"

// The readable XML form of schemas. Every function here throws KQxXmlElement::exception for a source that is wrong.

namespace quorvane::platform::assets
{

/// Reads the folder's "AssetSchemas.xml", whose own head describes the form.
SchemaMap ReadSchemaSource(std::wstring_view folder, bool withEmbodiedCarbon);

/// The element's attribute as the English text, and that of each "Translation" child as the text of its locale.
LocalizedText ReadLocalized(const KQxXmlElement& element, std::wstring_view attribute);

/// Reads a number, "true" or "false", three or four colour components, base64, or a text as it is.
AnyItem ParseItem(const PropertyDefinition& property, std::wstring_view text);

[[noreturn]] void RejectSource(std::wstring_view problem, std::wstring_view name);

/// What the source has declared under the id, further up.
template <class Map>
const typename Map::mapped_type& Earlier(const Map& declared, const std::wstring& id)
{
    const auto found = declared.find(id);
    if (found == declared.end())
        RejectSource(L"Not declared", id);
    return found->second;
}

} // namespace quorvane::platform::assets
