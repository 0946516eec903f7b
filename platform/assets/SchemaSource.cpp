/*
 * Reads schemas from an XML file into a map by id, and supplies the text, value and error
 * functions that the library reader shares. The root is walked once, so a group or a parent schema
 * has to stand before the schema that names it. Each schema starts from its parent's data, gains
 * its own and its included properties, and is kept only if AssetSchema accepts it. The first
 * problem throws, so a map is returned only for a source that was read to its end.
 */
#include "platform/assets/SchemaSource.h"

#include "platform/os/Paths.h"
#include "platform/units/Units.h"
#include "platform/util/Base64.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

constexpr std::wstring_view kSchemaFileName = L"AssetSchemas.xml";

// The names are compared exactly, so "longtext" is not "longText".
constexpr std::pair<std::wstring_view, PropertyType> kTypeNames[] = {
    {L"binary", PropertyType::kBinary},         {L"string", PropertyType::kString},
    {L"identifier", PropertyType::kIdentifier}, {L"uri", PropertyType::kUri},
    {L"boolean", PropertyType::kBoolean},       {L"integer", PropertyType::kInteger},
    {L"scalar", PropertyType::kScalar},         {L"color", PropertyType::kColor},
    {L"texture", PropertyType::kTexture},       {L"choice", PropertyType::kChoice},
    {L"longText", PropertyType::kLongText},     {L"reference", PropertyType::kReference},
};

constexpr std::pair<std::wstring_view, PropertyFlags> kFlagNames[] = {
    {L"readOnly", kReadOnlyProperty}, {L"array", kArrayProperty}, {L"multiple", kMultipleConnections}};

// The scan has to use up the text: "12mm" stops after 2 of its 4 characters and is rejected. A
// number out of range is rejected too, not clamped.
template <class T>
T Whole(const HNx::Scanned<T>& scanned, std::wstring_view text)
{
    if (!scanned || scanned.outOfRange || scanned.length != text.size())
        RejectSource(L"Not a number", text);
    return scanned.value;
}

Color ParseColor(std::wstring_view text)
{
    std::vector<double> components;
    for (const std::wstring_view piece : HNx::Split(text, L' '))
        components.push_back(Whole(HNx::ScanDouble(piece), piece));
    // Alpha may be left out and is then opaque: "0.2 0.4 0.6" means the same as "0.2 0.4 0.6 1".
    if (components.size() == 3)
        components.push_back(1.0);
    if (components.size() != 4)
        RejectSource(L"Not a colour", text);
    return {components[0], components[1], components[2], components[3]};
}

PropertyType ReadType(const std::wstring& name)
{
    for (const auto& [typeName, type] : kTypeNames)
    {
        if (typeName == name)
            return type;
    }
    RejectSource(L"Unknown type", name);
}

Unit ReadUnits(const std::wstring& name)
{
    const std::optional<Unit> units = core::units::UnitsUtilities::FindByGlobalName(name);
    if (!units)
        RejectSource(L"Unknown unit", name);
    return *units;
}

std::optional<Limits::Bound> ReadBound(const KQxXmlElement& element, std::wstring_view inclusive,
                                       std::wstring_view exclusive)
{
    // The inclusive attribute wins if both are there. With "min" at 0 the value 0 is allowed, with
    // "above" at 0 it is not.
    const bool isInclusive = element.attribute_exists(inclusive);
    if (!isInclusive && !element.attribute_exists(exclusive))
        return std::nullopt;
    const std::wstring text = element[isInclusive ? inclusive : exclusive].as_str();
    return Limits::Bound{Whole(HNx::ScanDouble(text), text), isInclusive};
}

std::optional<Limits> ReadLimits(const KQxXmlElement& element)
{
    // A percentage is a fraction from 0 to 1, so half is 0.5; the four bound attributes are not
    // read for it.
    if (element[L"percentage"].as_bool())
        return Limits{Limits::Bound{0.0}, Limits::Bound{1.0}, true};
    const Limits limits{ReadBound(element, L"min", L"above"), ReadBound(element, L"max", L"below")};
    // One bound is enough. With neither, the property has no limits at all, which is what
    // GetLimits reports as null.
    return limits.lower || limits.upper ? std::optional(limits) : std::nullopt;
}

PropertyDefinition ReadProperty(const KQxXmlElement& element, const std::wstring& prefix)
{
    PropertyDefinition property;
    // The prefix lets one group be included several times: "color" becomes "base_color" under one
    // prefix and "coat_color" under another.
    property.name = prefix + element[L"name"].str();
    property.label = ReadLocalized(element, L"label");
    property.type = ReadType(element[L"type"].as_str());
    property.genericName = element[L"generic"].as_str();
    property.limits = ReadLimits(element);
    property.units = ReadUnits(element[L"units"].as_str());
    for (const auto& [name, flag] : kFlagNames)
    {
        if (element[name].as_bool())
            property.flags |= flag;
    }
    for (const KQxXmlElement& child : element)
    {
        if (child.nameIsEqual(L"Choice"))
            property.choices.push_back({child[L"id"].str(), ReadLocalized(child, L"label"), child[L"value"].as_int()});
    }

    // ParseItem tells the kind of item from defaultItem, so the blank one must be in place before
    // the default is parsed, and the type must be known before that.
    property.defaultItem = *BlankItem(property.type);
    if (element.attribute_exists(L"default"))
        property.defaultItem = ParseItem(property, element[L"default"].as_str());
    return property;
}

/// Every new asset of the schema starts out with the defaults, so a number's default must be one that its limits allow.
void CheckDefaultWithinLimits(const std::wstring& schema, const PropertyDefinition& property)
{
    const AnyItem& item = property.defaultItem;
    const bool isNumber = std::holds_alternative<int32_t>(item) || std::holds_alternative<double>(item);
    // Choices are exempt from this check. A property without a default attribute is not: its blank
    // item must lie within the limits as well.
    if (isNumber && property.limits && property.type != PropertyType::kChoice && !property.AcceptsItem(item))
        RejectSource(L"Default outside the limits of a property of schema \"" + schema + L'"', property.name);
}

class SchemaReader
{
public:
    explicit SchemaReader(bool withEmbodiedCarbon) : m_withEmbodiedCarbon(withEmbodiedCarbon) {}

    SchemaMap Read(const KQxXmlElement& root)
    {
        for (const KQxXmlElement& element : root)
        {
            if (element.nameIsEqual(L"Group"))
                m_groups.emplace(element[L"id"].str(), &element);
            else if (element.nameIsEqual(L"Schema"))
                AddSchema(element);
        }
        // The map is moved out, so a reader serves for a single Read.
        return std::move(m_schemas);
    }

private:
    void AddSchema(const KQxXmlElement& element)
    {
        SchemaData data;
        if (element.attribute_exists(L"parent"))
            data = Earlier(m_schemas, element[L"parent"].as_str())->Data();
        // After the copy, data.id still holds the parent's id. For a schema "Paint" with parent
        // "Coating", the exchange moves "Coating" to parentId and puts "Paint" in its place;
        // without a parent, parentId stays empty.
        data.parentId = std::exchange(data.id, element[L"id"].as_str());
        // The label replaces the inherited one even when none is given, whereas the type is
        // inherited unless the element sets it.
        data.label = ReadLocalized(element, L"label");
        if (element.attribute_exists(L"type"))
            data.type = element[L"type"].as_str();

        for (const KQxXmlElement& child : element)
        {
            // AddProperty ignores elements that are not properties, so it can be called for every
            // child. Inherited properties come first, then the schema's own and included ones in
            // document order.
            AddProperty(data, child, L"");
            if (child.nameIsEqual(L"Include"))
            {
                // Groups do not nest: an Include inside a group is passed to AddProperty, which
                // skips it.
                for (const KQxXmlElement& member : *Earlier(m_groups, child[L"group"].as_str()))
                    AddProperty(data, member, child[L"prefix"].as_str());
            }
        }

        const SchemaPtr schema = AssetSchema::Create(std::move(data));
        // Create gives null for inconsistent data, and emplace fails for an id already in the map.
        // The message takes the id from the element because data has been moved from.
        if (!schema || !m_schemas.emplace(schema->GetId(), schema).second)
            RejectSource(L"Repeated or inconsistent schema", element[L"id"].as_str());
    }

    void AddProperty(SchemaData& schema, const KQxXmlElement& element, const std::wstring& prefix) const
    {
        // A property left out here is absent from the schema, so its name is unknown to any asset
        // that tries to set it.
        if (element.nameIsEqual(L"Property") && (m_withEmbodiedCarbon || !element[L"embodiedCarbon"].as_bool()))
        {
            schema.properties.push_back(ReadProperty(element, prefix));
            CheckDefaultWithinLimits(schema.id, schema.properties.back());
        }
    }

    bool m_withEmbodiedCarbon;
    // The pointers lead into the tree given to Read, which must stay alive and unchanged until
    // Read returns.
    std::map<std::wstring, const KQxXmlElement*> m_groups;
    SchemaMap m_schemas;
};

} // namespace

SchemaMap ReadSchemaSource(std::wstring_view folder, bool withEmbodiedCarbon)
{
    KQxXmlElement root;
    root.load(HNxUtil::AddPaths(folder, kSchemaFileName));
    return SchemaReader(withEmbodiedCarbon).Read(root);
}

LocalizedText ReadLocalized(const KQxXmlElement& element, std::wstring_view attribute)
{
    // The attribute itself is the English text, and Translation children add the other locales. A
    // name "Oak" with a child for "de" that says "Eiche" gives two entries.
    LocalizedText text = LocalizedText::Of(element[attribute].as_str());
    for (const KQxXmlElement& child : element)
    {
        // A translation may cover only some texts. Where it lacks the attribute no entry is made,
        // so that Get can fall back to English.
        if (child.nameIsEqual(L"Translation") && child.attribute_exists(attribute))
            text.byLocale[child[L"locale"].as_str()] = child[attribute].as_str();
    }
    return text;
}

AnyItem ParseItem(const PropertyDefinition& property, std::wstring_view text)
{
    // The default item stands for the property's type here, which is why it has to hold the right
    // kind before any text is parsed.
    const AnyItem& kind = property.defaultItem;
    if (std::holds_alternative<std::wstring>(kind))
        return std::wstring(text);
    if (std::holds_alternative<int32_t>(kind))
        return Whole(HNx::ScanInt32(text), text);
    if (std::holds_alternative<double>(kind))
        return Whole(HNx::ScanDouble(text), text);
    if (std::holds_alternative<Color>(kind))
        return ParseColor(text);
    // Only these two spellings count. Any other text for a flag runs on to the rejection at the
    // end, as do undecodable Base64 and a property whose items have no readable kind.
    if (std::holds_alternative<bool>(kind) && (text == L"true" || text == L"false"))
        return text == L"true";
    if (std::holds_alternative<Bytes>(kind))
    {
        if (const std::optional<Bytes> bytes = HNx::DecodeBase64(HNx::MakeNarrowString(text)))
            return *bytes;
    }
    RejectSource(L"Unreadable value", property.name);
}

void RejectSource(std::wstring_view problem, std::wstring_view name)
{
    // Gives messages such as: Not a number: "12mm".
    throw KQxXmlElement::exception(std::wstring(problem) + L": \"" + std::wstring(name) + L'"');
}

} // namespace quorvane::platform::assets
