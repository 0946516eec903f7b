#include "platform/assets/AssetArchive.h"

#include "platform/database/DMeBaseStream.h"
#include "platform/util/HNxException.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

constexpr uint32_t kVersion = 1;

template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// The stored fields of each record, in their order, for both directions.

void Fields(auto& io, Is<Color> auto& color)
{
    io(color.red, color.green, color.blue, color.alpha);
}

void Fields(auto& io, Is<LocalizedText> auto& text)
{
    io(text.byLocale);
}

void Fields(auto& io, Is<Limits::Bound> auto& bound)
{
    io(bound.value, bound.inclusive);
}

void Fields(auto& io, Is<Limits> auto& limits)
{
    io(limits.lower, limits.upper, limits.isPercentage);
}

void Fields(auto& io, Is<ChoiceDefinition> auto& choice)
{
    io(choice.id, choice.label, choice.value);
}

void Fields(auto& io, Is<PropertyDefinition> auto& property)
{
    io(property.name, property.label, property.type, property.flags, property.genericName, property.limits,
       property.choices, property.defaultItem, property.units);
}

void Fields(auto& io, Is<SchemaData> auto& schema)
{
    io(schema.id, schema.parentId, schema.type, schema.label, schema.properties);
}

void Fields(auto& io, Is<AssetTexts> auto& texts)
{
    io(texts.name, texts.description, texts.keywords, texts.categories, texts.entries, texts.thumbnailType);
}

void Fields(auto& io, Is<StoredProperty> auto& property)
{
    io(property.value.items, property.value.units, property.connectionsEnabled, property.connected);
}

void Fields(auto& io, Is<DefinitionData> auto& asset)
{
    io(asset.id, asset.libraryId, asset.guid, asset.hidden, asset.revision, asset.schema, asset.texts,
       asset.properties);
}

template <class T>
concept Plain = DMeScalar<T> || std::same_as<T, std::wstring>;

class Writer
{
public:
    Bytes Write(const AssetArchive& archive, AssetArchive::Kind kind)
    {
        for (const auto& [id, definition] : archive.assets)
            Enlist(definition);

        (*this)(kind, kVersion, archive.id);
        PutTable(m_schemas);
        PutTable(m_definitions);
        (*this)(archive.assets, archive.resources);
        return m_stream.TakeBytes();
    }

    void operator()(const auto&... values) { (Put(values), ...); }

private:
    void Enlist(const DefinitionPtr& definition)
    {
        if (m_places.contains(definition.get()))
            return;
        for (const StoredProperty& property : definition->Data().properties)
        {
            for (const DefinitionPtr& connected : property.connected)
                Enlist(connected);
        }

        Enlist(definition->Data().schema);
        m_places[definition.get()] = static_cast<uint32_t>(m_definitions.size());
        m_definitions.push_back(definition);
    }

    /// Assets that came from different files have copies of one schema. It is written once.
    void Enlist(const SchemaPtr& schema)
    {
        if (m_places.contains(schema.get()))
            return;
        Writer content;
        content(schema->Data());
        const auto [entry, isNew] =
            m_placeOfSchema.emplace(HNx::AsText(content.m_stream.TakeBytes()), static_cast<uint32_t>(m_schemas.size()));
        m_places[schema.get()] = entry->second;
        if (isNew)
            m_schemas.push_back(schema);
    }

    void PutTable(const auto& table)
    {
        m_stream.WriteCount(table.size());
        for (const auto& entry : table)
            Put(entry->Data());
    }

    template <class T>
    void Put(const T& value)
    {
        if constexpr (Plain<T>)
            m_stream.Write(value);
        else
            Fields(*this, value);
    }

    void Put(std::monostate) {}
    void Put(const Bytes& bytes) { m_stream.Write(HNx::AsText(bytes)); }

    void Put(const AnyItem& item)
    {
        Put(static_cast<uint8_t>(item.index()));
        std::visit([this](const auto& value) { Put(value); }, item);
    }

    template <class T>
    void Put(const std::shared_ptr<T>& entry)
    {
        Put(m_places.at(entry.get()));
    }

    template <class T>
    void Put(const std::optional<T>& value)
    {
        Put(value.has_value());
        if (value)
            Put(*value);
    }

    template <class T>
    void Put(const std::vector<T>& values)
    {
        m_stream.WriteCount(values.size());
        for (const T& value : values)
            Put(value);
    }

    template <class T>
    void Put(const std::map<std::wstring, T, std::less<>>& values)
    {
        m_stream.WriteCount(values.size());
        for (const auto& [key, value] : values)
            (*this)(key, value);
    }

    DMeBaseStream m_stream;
    std::vector<SchemaPtr> m_schemas;
    std::vector<DefinitionPtr> m_definitions;
    std::map<const void*, uint32_t> m_places;
    std::map<std::string, uint32_t> m_placeOfSchema;
};

/// Throws the stream's error at the first thing that is wrong. Containers grow only by what has really been read.
class Reader
{
public:
    explicit Reader(ByteView bytes) : m_stream(bytes) {}

    AssetArchive Read(AssetArchive::Kind kind)
    {
        AssetArchive archive;
        Require(Take<AssetArchive::Kind>() == kind && Take<uint32_t>() == kVersion);
        Get(archive.id);
        for (uint32_t count = m_stream.ReadCount(); count > 0; --count)
            m_schemas.push_back(TakeSchema());
        for (uint32_t count = m_stream.ReadCount(); count > 0; --count)
            m_definitions.push_back(TakeDefinition());
        (*this)(archive.assets, archive.resources);
        Require(m_stream.Remaining() == 0);
        return archive;
    }

    void operator()(auto&... values) { (Get(values), ...); }

private:
    static void Require(bool condition)
    {
        if (!condition)
            DMeBaseStream::ThrowError();
    }

    template <class T>
    T Take()
    {
        T value{};
        Get(value);
        return value;
    }

    SchemaPtr TakeSchema()
    {
        SchemaPtr schema = AssetSchema::Create(Take<SchemaData>());
        Require(schema != nullptr);
        return schema;
    }

    DefinitionPtr TakeDefinition()
    {
        DefinitionPtr definition = AssetDefinition::Create(Take<DefinitionData>());
        Require(definition->IsSound() && HNxGUID::Parse(definition->GetGuid()));
        return definition;
    }

    template <class T>
    T TakeFrom(const std::vector<T>& table)
    {
        const auto place = Take<uint32_t>();
        Require(place < table.size());
        return table[place];
    }

    template <size_t Index = 0>
    AnyItem TakeItem(size_t index)
    {
        if constexpr (Index == std::variant_size_v<AnyItem>)
            DMeBaseStream::ThrowError();
        else
            return index == Index ? Take<std::variant_alternative_t<Index, AnyItem>>() : TakeItem<Index + 1>(index);
    }

    template <class T>
    void Get(T& value)
    {
        if constexpr (Plain<T>)
            m_stream.Read(value);
        else
            Fields(*this, value);
    }

    void Get(std::monostate&) {}
    void Get(AnyItem& item) { item = TakeItem(Take<uint8_t>()); }
    void Get(SchemaPtr& schema) { schema = TakeFrom(m_schemas); }
    void Get(DefinitionPtr& definition) { definition = TakeFrom(m_definitions); }

    void Get(Bytes& bytes)
    {
        const auto text = m_stream.Read<std::string>();
        bytes.assign(text.begin(), text.end());
    }

    template <class T>
    void Get(std::optional<T>& value)
    {
        if (Take<bool>())
            value = Take<T>();
    }

    template <class T>
    void Get(std::vector<T>& values)
    {
        for (uint32_t count = m_stream.ReadCount(); count > 0; --count)
            values.push_back(Take<T>());
    }

    template <class T>
    void Get(std::map<std::wstring, T, std::less<>>& values)
    {
        for (uint32_t count = m_stream.ReadCount(); count > 0; --count)
        {
            const auto [entry, isNew] = values.try_emplace(Take<std::wstring>());
            Require(isNew);
            Get(entry->second);
        }
    }

    DMeBaseStream m_stream;
    std::vector<SchemaPtr> m_schemas;
    std::vector<DefinitionPtr> m_definitions;
};

} // namespace

std::optional<AssetArchive> AssetArchive::Decode(ByteView bytes, Kind kind)
{
    HNxResultMessageParent messages;
    try
    {
        return Reader(bytes).Read(kind);
    }
    catch (const HNxException&)
    {
        messages.AbortMessages();
        return std::nullopt;
    }
}

Bytes AssetArchive::Encode(Kind kind) const
{
    return Writer().Write(*this, kind);
}

} // namespace quorvane::platform::assets
