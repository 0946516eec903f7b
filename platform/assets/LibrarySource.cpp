/*
 * Turns a library's XML source into encoded bytes. CompileLibrary loads the schemas, then a reader
 * walks the root's children in document order and builds each asset from its schema's blank data,
 * its texts and its properties. An asset written inline inside a property goes through the same
 * steps recursively, while a Use element picks up one that was listed before. A source that is
 * rejected ends in an exception, so no partial library comes back.
 */
#include "platform/assets/LibrarySource.h"

#include "platform/assets/IAssetInstance.h"
#include "platform/assets/LibraryContent.h"
#include "platform/assets/SchemaSource.h"
#include "platform/os/Paths.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

/// Items are separated by commas, and a translation lists them in the same order.
std::vector<LocalizedText> ReadList(const KQxXmlElement& element, std::wstring_view attribute)
{
    std::vector<LocalizedText> items;
    for (const auto& [locale, list] : ReadLocalized(element, attribute).byLocale)
    {
        const std::vector<std::wstring_view> pieces = HNx::Split(list, L',');
        // Locales may list different numbers of items, so the result grows to the longest list.
        // With "a,b" in one locale and "x" in another, item 0 has both texts and item 1 only "b".
        items.resize(std::max(items.size(), pieces.size()));
        for (size_t index = 0; index < pieces.size(); ++index)
            items[index].byLocale.emplace(locale, pieces[index]);
    }
    return items;
}

AssetTexts ReadTexts(const KQxXmlElement& element)
{
    AssetTexts texts;
    texts.name = ReadLocalized(element, L"name");
    texts.description = ReadLocalized(element, L"description");
    texts.keywords = ReadList(element, L"keywords");
    texts.categories = ReadList(element, L"categories");
    if (const std::wstring thumbnail = element[kThumbnailEntry].as_str(); !thumbnail.empty())
    {
        texts.entries.emplace(kThumbnailEntry, thumbnail);
        texts.thumbnailType = HNx::ExtensionOf(thumbnail).erase(0, 1);
    }
    return texts;
}

std::vector<AnyItem> ReadItems(const PropertyDefinition& property, std::wstring_view text)
{
    // Only an array is split: "a;b" gives it two items, while any other property keeps the
    // semicolon as part of one item.
    if ((property.flags & kArrayProperty) == 0)
        return {ParseItem(property, text)};
    std::vector<AnyItem> items;
    for (const std::wstring_view piece : HNx::Split(text, L';'))
        items.push_back(ParseItem(property, piece));
    return items;
}

class LibraryReader
{
public:
    LibraryReader(std::wstring libraryId, SchemaMap schemas)
        : m_schemas(std::move(schemas)), m_content(std::move(libraryId))
    {}

    const LibraryContent& Read(const KQxXmlElement& root)
    {
        for (const KQxXmlElement& element : root)
        {
            const DefinitionPtr asset = ReadAsset(element, element[L"id"].as_str());
            if (asset->GetId().empty() || m_listed.contains(asset->GetId()))
                RejectSource(L"Missing or repeated id", asset->GetId());
            // Listed only once it is complete, so a Use element can reach neither its own asset
            // nor a later one, and connections cannot form a cycle.
            m_listed.emplace(asset->GetId(), m_content.Put(asset->Data()));
        }
        return m_content;
    }

private:
    DefinitionPtr ReadAsset(const KQxXmlElement& element, const std::wstring& id) const
    {
        DefinitionData data = DefinitionData::Blank(Earlier(m_schemas, element[L"schema"].as_str()));
        data.id = id;
        data.libraryId = m_content.GetId();
        // Depends on nothing but the two ids, so editing an asset's values or moving it within the
        // source keeps its GUID.
        data.guid = HNxGUID().HashWith(data.libraryId).HashWith(id).ToString();
        data.hidden = element[L"hidden"].as_bool();
        data.texts = ReadTexts(element);
        for (const KQxXmlElement& child : element)
        {
            // Translations were already read with the texts above; as a property, the name would
            // be rejected.
            if (!child.nameIsEqual(L"Translation"))
                ReadProperty(child, data);
        }

        DefinitionPtr asset = AssetDefinition::Create(std::move(data));
        if (!asset->IsSound())
            RejectSource(L"A value or connection that the schema does not allow", id);
        return asset;
    }

    void ReadProperty(const KQxXmlElement& element, DefinitionData& asset) const
    {
        const std::optional<size_t> index = asset.schema->IndexOf(element.name());
        if (!index)
            RejectSource(L"Unknown property", element.name());

        // Stored properties run parallel to the schema's, so one index finds both the value to
        // fill and the definition that tells how to read it.
        StoredProperty& property = asset.properties[*index];
        if (element.attribute_exists(L"value"))
            property.value.items = ReadItems(asset.schema->Data().properties[*index], element[L"value"].as_str());
        for (const KQxXmlElement& child : element)
        {
            // An inline asset has an id made from its place: schema "Gloss" in property "finish"
            // of asset "oak" gives "oak/finish/Gloss".
            const std::wstring ownId = asset.id + L'/' + element.name() + L'/' + child[L"schema"].str();
            property.connected.push_back(child.nameIsEqual(L"Use") ? Earlier(m_listed, child[L"id"].as_str())
                                                                   : ReadAsset(child, ownId));
        }
        // Sorting by type makes the result independent of the source's order where the types
        // differ.
        std::ranges::sort(property.connected, {}, &AssetDefinition::GetType);
        property.connectionsEnabled = !property.connected.empty();
    }

    SchemaMap m_schemas;
    LibraryContent m_content;
    std::map<std::wstring, DefinitionPtr> m_listed;
};

} // namespace

Bytes CompileLibrary(const KQxXmlElement& source, std::wstring_view schemaFolder)
{
    const std::wstring id = source[L"id"].as_str();
    if (id.empty())
        RejectSource(L"No library id", source.url());
    // Without the embodied carbon properties in the schemas, a source that sets one fails as
    // having an unknown property.
    return LibraryReader(id, ReadSchemaSource(schemaFolder, false)).Read(source).Encode();
}

} // namespace quorvane::platform::assets
