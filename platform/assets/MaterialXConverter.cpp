/*
 * Collects clones of asset instances under unique names and writes them as one MaterialX document.
 * Serializing starts a new writer with the registered names already taken, then adds the assets in
 * the order of registration. Each asset becomes a definition and a node with its values, preceded
 * by those of its connected assets; an appearance also gets a surface shader, an image if a bitmap
 * is connected, and a material that points to the shader. The elements refer to each other by
 * name, so the top-level names come from one shared set.
 */
#include "platform/assets/MaterialXConverter.h"

#include "platform/assets/AssetInstance.h"
#include "platform/assets/AssetModules.h"
#include "platform/assets/GenericSchema.h"
#include "platform/util/Base64.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"
#include "platform/xml/XmlSyntax.h"

#include <algorithm>
#include <set>

namespace hvk::MaterialTranslation
{

namespace
{

using namespace assets;

// The encoding named here has to match the bytes that MakeNarrowString makes of the document.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::wstring_view kVersion = L"1.38";
constexpr std::wstring_view kBitmapProperty = L"unifiedbitmap_Bitmap";
/// The output type of the nodes that only carry an asset's values.
constexpr std::wstring_view kAssetType = L"asset";

/// An input of the standard surface shader that is a generic property's number, or what that lacks of 1.
struct ShaderInput
{
    std::wstring_view name;
    std::wstring_view genericProperty;
    bool complement = false;
};

constexpr ShaderInput kShaderInputs[] = {
    {L"metalness", GenericSchema::kIsMetal},       {L"specular_roughness", GenericSchema::kGlossiness, true},
    {L"specular_IOR", GenericSchema::kRefraction}, {L"transmission", GenericSchema::kTransparency},
    {L"subsurface", GenericSchema::kTranslucency},
};

/// MaterialX names are ASCII letters, digits and underscores, and do not begin with a digit.
std::wstring ToName(std::wstring_view text)
{
    // Plain ranges are compared because the library's letter tests can depend on the C locale and
    // accept letters outside ASCII.
    const auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    const auto isForeign = [&](wchar_t c) { return !isDigit(c) && (c < L'A' || c > L'Z') && (c < L'a' || c > L'z'); };
    std::wstring name(text);
    std::ranges::replace_if(name, isForeign, L'_');
    // "Oak 2/3" gives "Oak_2_3", "2 Ply" gives "_2_Ply" and an empty text gives "_". Different
    // texts can end up alike, so uniqueness is left to Names.
    return name.empty() || isDigit(name.front()) ? L'_' + name : name;
}

/// Replaces what XML 1.0 has no character for.
std::wstring ToXmlText(std::wstring text)
{
    const auto isForeign = [](wchar_t c) { return !XmlSyntax::IsCharacter(c) || XmlSyntax::IsRestricted(c); };
    std::ranges::replace_if(text, isForeign, L'\uFFFD');
    return text;
}

// Hands out names that are unique within one set. The result depends only on the names taken
// before, which lets NamesOf rebuild a set by taking the names again.
class Names
{
public:
    std::wstring Take(std::wstring_view wanted)
    {
        std::wstring name = ToName(wanted);
        // A failed insert means that the name is in use. Taking "Oak" three times gives "Oak",
        // "Oak_2" and "Oak_3"; if "Oak_2" was already taken as such, the second "Oak" moves on to
        // "Oak_3".
        for (size_t number = 2; !m_taken.insert(name).second; ++number)
            name = ToName(wanted) + L'_' + std::to_wstring(number);
        return name;
    }

private:
    std::set<std::wstring> m_taken;
};

std::wstring ToRgb(const Color& color)
{
    return HNx::FormatShortest(color.red) + L", " + HNx::FormatShortest(color.green) + L", " +
           HNx::FormatShortest(color.blue);
}

/// The MaterialX type and value of an item.
struct ItemText
{
    using Result = std::pair<std::wstring, std::wstring>;

    Result operator()(std::monostate) const { return {L"string", L""}; }
    Result operator()(const Bytes& bytes) const { return {L"string", HNx::MakeWideString(HNx::EncodeBase64(bytes))}; }
    Result operator()(const std::wstring& text) const { return {L"string", ToXmlText(text)}; }
    Result operator()(bool value) const { return {L"boolean", value ? L"true" : L"false"}; }
    Result operator()(int32_t value) const { return {L"integer", std::to_wstring(value)}; }
    Result operator()(double value) const { return {L"float", HNx::FormatShortest(value)}; }
    Result operator()(const Color& color) const
    {
        // Alpha is kept here, whereas the shader's base colour is a color3 and takes the three
        // components alone.
        return {L"color4", ToRgb(color) + L", " + HNx::FormatShortest(color.alpha)};
    }
};

KQxXmlElement MakeElement(std::wstring_view category, std::wstring_view name, std::wstring_view type)
{
    KQxXmlElement element(category);
    element[L"name"] = name;
    element[L"type"] = type;
    return element;
}

/// @param source "value", or "nodename" for a connection.
KQxXmlElement MakeInput(std::wstring_view name, std::wstring_view type, std::wstring_view source,
                        std::wstring_view text)
{
    KQxXmlElement input = MakeElement(L"input", name, type);
    input[source] = text;
    return input;
}

const StoredProperty* FindGeneric(const DefinitionData& asset, std::wstring_view name)
{
    const std::optional<size_t> index = asset.schema->IndexOfGeneric(name);
    return index ? &asset.properties[*index] : nullptr;
}

// Null covers three cases: no property, no items, or a first item of another type. Callers can
// therefore try one type after another. The pointer leads into the asset's data and is valid only
// as long as that is unchanged.
template <class T>
const T* FirstItem(const StoredProperty* property)
{
    return property && !property->value.items.empty() ? std::get_if<T>(&property->value.items.front()) : nullptr;
}

// A flag counts as 1 or 0. An integer item is not converted and gives no number, so its shader
// input is left out.
std::optional<double> NumberOf(const StoredProperty* property)
{
    if (const bool* flag = FirstItem<bool>(property))
        return *flag ? 1.0 : 0.0;
    const double* number = FirstItem<double>(property);
    return number ? std::optional(*number) : std::nullopt;
}

// Only the first connected asset is looked at, and only while connections are enabled. Null makes
// AddShader fall back to the plain colour.
const std::wstring* BitmapOf(const StoredProperty* property)
{
    if (!property || !property->connectionsEnabled || property->connected.empty())
        return nullptr;
    return FirstItem<std::wstring>(property->connected.front()->Data().FindProperty(kBitmapProperty));
}

class DocumentWriter
{
public:
    /// The registered names are taken first, so that nothing else gets them.
    explicit DocumentWriter(Names registered) : m_names(std::move(registered))
    {
        m_root[L"version"] = kVersion;
        KQxXmlElement type(L"typedef");
        type[L"name"] = kAssetType;
        m_root.push_back(std::move(type));
    }

    void Add(const DefinitionData& asset, const std::wstring& name)
    {
        // An asset that is not an appearance has just its value node, which can bear the
        // registered name itself.
        if (asset.schema->GetType() != kAppearanceType)
            return AddValues(asset, name);

        // For an appearance the material bears the registered name, so the value node needs
        // another. The material must not call Take for its own name: it is in the set already and
        // would come back with a number added.
        AddValues(asset, m_names.Take(name + L"_values"));
        KQxXmlElement material = MakeElement(L"surfacematerial", name, L"material");
        // AddShader appends the image and the shader to the root while this argument is evaluated,
        // so both stand before the material that uses them.
        material.push_back(MakeInput(L"surfaceshader", L"surfaceshader", L"nodename", AddShader(asset, name)));
        m_root.push_back(std::move(material));
    }

    KQxXmlElement& Root() { return m_root; }

private:
    /// Each node has a definition of its own, since its inputs depend on the item counts and the connections.
    void AddValues(const DefinitionData& asset, const std::wstring& name)
    {
        const std::wstring category = L"asset_" + ToName(asset.schema->GetId());
        KQxXmlElement definition(L"nodedef");
        definition[L"name"] = m_names.Take(L"ND_" + name);
        definition[L"node"] = category;
        KQxXmlElement node = MakeElement(category, name, kAssetType);
        // Nodes of one schema share a category but not a definition, so the node has to say which
        // definition is its own.
        node[L"nodedef"] = definition[L"name"].as_str();
        node[L"uiname"] = ToXmlText(asset.texts.name.Get(kEnglishLocale));

        // Input names need to be unique only within their node, hence a separate set. "out" is
        // taken first, so a property of that name becomes "out_2".
        Names inputs;
        definition.push_back(MakeElement(L"output", inputs.Take(L"out"), kAssetType));
        for (const PropertyDefinition& property : asset.schema->Data().properties)
        {
            const StoredProperty& stored = *asset.FindProperty(property.name);
            for (const AnyItem& item : stored.value.items)
            {
                const auto [type, value] = std::visit(ItemText(), item);
                // Array items become numbered inputs: three items of "layer" give "layer",
                // "layer_2" and "layer_3". A property without items gets no input.
                const KQxXmlElement input = MakeInput(inputs.Take(property.name), type, L"value", value);
                definition.push_back(input);
                node.push_back(input);
            }
            for (const DefinitionPtr& connected : stored.connected)
            {
                const std::wstring input = inputs.Take(property.name + L'_' + connected->GetType());
                // In node "Oak", a connected asset of type "texture" in property "finish" feeds
                // the input "finish_texture" from the node "Oak_finish_texture". The source name
                // is taken from the document's set, as it names a top-level node.
                const std::wstring source = m_names.Take(name + L'_' + input);
                // The recursion appends the connected asset's elements first. This node and its
                // definition are still local and join the root at the end.
                AddValues(connected->Data(), source);
                definition.push_back(MakeElement(L"input", input, kAssetType));
                node.push_back(MakeInput(input, kAssetType, L"nodename", source));
            }
        }
        m_root.push_back(std::move(definition));
        m_root.push_back(std::move(node));
    }

    std::wstring AddShader(const DefinitionData& asset, const std::wstring& material)
    {
        const std::wstring name = m_names.Take(material + L"_shader");
        KQxXmlElement shader = MakeElement(L"standard_surface", name, L"surfaceshader");

        // A connected bitmap wins over the stored colour. With neither, base_color is left out and
        // the shader's own default applies.
        const StoredProperty* diffuse = FindGeneric(asset, GenericSchema::kDiffuseColor);
        if (const std::wstring* bitmap = BitmapOf(diffuse))
            shader.push_back(MakeInput(L"base_color", L"color3", L"nodename", AddImage(*bitmap, material)));
        else if (const Color* color = FirstItem<Color>(diffuse))
            shader.push_back(MakeInput(L"base_color", L"color3", L"value", ToRgb(*color)));

        for (const ShaderInput& input : kShaderInputs)
        {
            // The test is whether there is a number, not whether it is zero, so a stored 0 is
            // still written.
            if (const std::optional<double> number = NumberOf(FindGeneric(asset, input.genericProperty)))
            {
                // A glossiness of 0.75 becomes a roughness of 0.25.
                const double value = input.complement ? 1.0 - *number : *number;
                shader.push_back(MakeInput(input.name, L"float", L"value", HNx::FormatGeneral(value)));
            }
        }
        m_root.push_back(std::move(shader));
        return name;
    }

    std::wstring AddImage(const std::wstring& file, const std::wstring& material)
    {
        const std::wstring name = m_names.Take(material + L"_image");
        KQxXmlElement image = MakeElement(L"image", name, L"color3");
        image.push_back(MakeInput(L"file", L"filename", L"value", ToXmlText(file)));
        m_root.push_back(std::move(image));
        return name;
    }

    Names m_names;
    KQxXmlElement m_root{L"materialx"};
};

Names NamesOf(const std::vector<std::pair<std::wstring, InstanceRef>>& registered)
{
    Names names;
    // Reserves the name of the typedef, so an asset called "asset" is registered as "asset_2".
    names.Take(kAssetType);
    // Each stored name is already valid and was unique when it was taken, so taking them again in
    // the same order gives them back unchanged.
    for (const auto& [name, instance] : registered)
        names.Take(name);
    return names;
}

} // namespace

MaterialXConverter::MaterialXConverter(ConverterOptions options)
    : m_loaded(LoadMaterialXConverter()), m_options(std::move(options))
{}

UTF8String MaterialXConverter::RegisterAssetForConversion(const IAssetInstance& instance)
{
    if (!m_loaded)
        return {};
    // The set of names is rebuilt from the list at each registration, which leaves m_assets as the
    // only state to keep in step.
    m_assets.emplace_back(NamesOf(m_assets).Take(instance.GetUIName(kEnglishLocale)), instance.Clone());
    return HNx::MakeNarrowString(m_assets.back().first);
}

UTF8String MaterialXConverter::SerializeRegisteredAssetsForConversion() const
{
    if (!m_loaded)
        return {};
    DocumentWriter writer(NamesOf(m_assets));
    if (!m_options.filePrefix.empty())
        writer.Root()[L"fileprefix"] = ToXmlText(HNx::MakeWideString(m_options.filePrefix));
    // The writer copies what it needs into its tree, so nothing refers to the captured definition
    // after each step.
    for (const auto& [name, instance] : m_assets)
        writer.Add(AssetInstance::Of(*instance).Capture()->Data(), name);
    return UTF8String(kDeclaration) + HNx::MakeNarrowString(writer.Root().xml());
}

} // namespace hvk::MaterialTranslation
