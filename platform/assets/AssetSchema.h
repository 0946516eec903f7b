#pragma once

#include "platform/assets/AssetValues.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/assets/LocalizedText.h"

#include <variant>

namespace quorvane::platform::assets
{

using Unit = zfl::IDesignPropertyUnits::teType;

/// One item of a value. The empty alternative belongs to the types that have no items.
using AnyItem = std::variant<std::monostate, Bytes, std::wstring, bool, int32_t, double, Color>;

/// The zero, false or empty item of the type; nothing for a code that is no type.
std::optional<AnyItem> BlankItem(PropertyType type);

struct ValueData
{
    std::vector<AnyItem> items;
    Unit units = Unit::kNone;

    bool operator==(const ValueData&) const = default;
};

struct ChoiceDefinition
{
    std::wstring id;
    LocalizedText label;
    int32_t value = 0;
};

struct PropertyDefinition
{
    bool IsReadOnly() const { return (flags & kReadOnlyProperty) != 0; }
    bool HasItems() const { return !std::holds_alternative<std::monostate>(defaultItem); }
    bool IsConnectable() const { return type == PropertyType::kColor || !HasItems(); }

    bool AcceptsItem(const AnyItem& item) const;
    bool AcceptsCount(size_t count) const;
    bool Accepts(const ValueData& value) const;
    ValueData DefaultValue() const;

    std::wstring name;
    LocalizedText label;
    PropertyType type = PropertyType::kString;
    uint32_t flags = 0;
    /// The property of "GenericSchema" whose role this one plays; empty when there is none.
    std::wstring genericName;
    std::optional<Limits> limits;
    std::vector<ChoiceDefinition> choices;
    AnyItem defaultItem;
    Unit units = Unit::kNone;
};

struct SchemaData
{
    std::wstring id;
    std::wstring parentId;
    std::wstring type;
    LocalizedText label;
    /// Those of the parent first.
    std::vector<PropertyDefinition> properties;
};

class AssetSchema final : public IAssetSchema, public std::enable_shared_from_this<AssetSchema>
{
public:
    /// @return null when a name is empty or repeated, or a property does not accept its own default.
    static std::shared_ptr<const AssetSchema> Create(SchemaData data);

    const std::wstring& GetId() const override { return m_data.id; }
    const std::wstring& GetParentId() const override { return m_data.parentId; }
    const std::wstring& GetType() const override { return m_data.type; }
    const std::wstring& GetLabel(std::wstring_view locale) const override { return m_data.label.Get(locale); }

    const SchemaData& Data() const { return m_data; }
    std::optional<size_t> IndexOf(std::wstring_view property) const;
    std::optional<size_t> IndexOfGeneric(std::wstring_view genericName) const;

private:
    explicit AssetSchema(SchemaData data) : m_data(std::move(data)) {}

    SchemaData m_data;
    std::map<std::wstring, size_t, std::less<>> m_indexByName;
};

using SchemaPtr = std::shared_ptr<const AssetSchema>;
using SchemaMap = std::map<std::wstring, SchemaPtr, std::less<>>;

} // namespace quorvane::platform::assets
