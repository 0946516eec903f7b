/*
 * Decides which values a property may hold and builds schemas whose properties meet those rules
 * themselves. A value passes when its item count, its units and each of its items are accepted,
 * and AssetSchema::Create puts every default through the same test. A finished schema then finds
 * properties by name or by generic role and answers with their position.
 */
#include "platform/assets/AssetSchema.h"

#include "platform/units/Units.h"

#include <algorithm>
#include <cmath>

namespace quorvane::platform::assets
{

namespace
{

constexpr size_t kMaxArrayItems = 1 << 20;

bool IsFinite(const Color& color)
{
    return std::isfinite(color.red) && std::isfinite(color.green) && std::isfinite(color.blue) &&
           std::isfinite(color.alpha);
}

bool AcceptsNumber(const PropertyDefinition& property, double number)
{
    // A choice must equal one of the listed values; its limits are not consulted. Other numbers
    // without limits need only be finite.
    if (property.type == PropertyType::kChoice)
        return std::ranges::find(property.choices, number, &ChoiceDefinition::value) != property.choices.end();
    return property.limits.value_or(Limits()).IsValid(number);
}

bool IsSound(const PropertyDefinition& property)
{
    const std::optional<AnyItem> blank = BlankItem(property.type);
    // The default must be of the variant alternative that belongs to the type, because AcceptsItem
    // later compares items with the default and not with the type.
    return !property.name.empty() && blank && blank->index() == property.defaultItem.index() &&
           property.Accepts(property.DefaultValue());
}

} // namespace

bool Limits::IsValid(double number) const
{
    const bool aboveLower = !lower || number > lower->value || (lower->inclusive && number == lower->value);
    const bool belowUpper = !upper || number < upper->value || (upper->inclusive && number == upper->value);
    // The finite test is needed on its own: with no bounds, both comparisons pass even for NaN.
    // With an exclusive lower bound of 0, the number 0 fails and 0.1 passes.
    return std::isfinite(number) && aboveLower && belowUpper;
}

std::optional<AnyItem> BlankItem(PropertyType type)
{
    switch (type)
    {
    case PropertyType::kBinary:
        return Bytes();
    case PropertyType::kString:
    case PropertyType::kIdentifier:
    case PropertyType::kUri:
    case PropertyType::kLongText:
        return std::wstring();
    case PropertyType::kBoolean:
        return false;
    case PropertyType::kInteger:
    case PropertyType::kChoice:
        // The literal selects the alternative: 0 gives int32_t, 0.0 gives double and false gives
        // bool.
        return 0;
    case PropertyType::kScalar:
        return 0.0;
    case PropertyType::kColor:
        return Color();
    case PropertyType::kTexture:
    case PropertyType::kReference:
        return std::monostate();
    }
    return std::nullopt;
}

bool PropertyDefinition::AcceptsItem(const AnyItem& item) const
{
    if (item.index() != defaultItem.index())
        return false;
    if (const auto* integer = std::get_if<int32_t>(&item))
        return AcceptsNumber(*this, *integer);
    if (const auto* scalar = std::get_if<double>(&item))
        return AcceptsNumber(*this, *scalar);
    if (const auto* color = std::get_if<Color>(&item))
        return IsFinite(*color);
    return true;
}

bool PropertyDefinition::AcceptsCount(size_t count) const
{
    if (!HasItems())
        return count == 0;
    // An array may be empty; any other property with items has exactly one.
    return (flags & kArrayProperty) != 0 ? count <= kMaxArrayItems : count == 1;
}

bool PropertyDefinition::Accepts(const ValueData& value) const
{
    return AcceptsCount(value.items.size()) && core::units::UnitsUtilities::IsKnown(value.units) &&
           std::ranges::all_of(value.items, [this](const AnyItem& item) { return AcceptsItem(item); });
}

ValueData PropertyDefinition::DefaultValue() const
{
    // An array property also starts with one item, and a texture or reference with none.
    return {std::vector(HasItems() ? 1 : 0, defaultItem), units};
}

SchemaPtr AssetSchema::Create(SchemaData data)
{
    if (data.id.empty() || data.type.empty())
        return nullptr;

    const std::shared_ptr<AssetSchema> schema(new AssetSchema(std::move(data)));
    for (const PropertyDefinition& property : schema->m_data.properties)
    {
        // The size is taken before the insertion, so the first property gets 0 and the second 1. A
        // repeated name ends the creation, which keeps index and position equal.
        const bool isNew = schema->m_indexByName.emplace(property.name, schema->m_indexByName.size()).second;
        if (!isNew || !IsSound(property))
            return nullptr;
    }
    return schema;
}

std::optional<size_t> AssetSchema::IndexOf(std::wstring_view property) const
{
    const auto found = m_indexByName.find(property);
    return found != m_indexByName.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<size_t> AssetSchema::IndexOfGeneric(std::wstring_view genericName) const
{
    const auto found = std::ranges::find(m_data.properties, genericName, &PropertyDefinition::genericName);
    // An empty name must not match here, since it would find the first property that plays no
    // role. When no property claims the role, one that bears the name itself is taken.
    if (genericName.empty() || found == m_data.properties.end())
        return IndexOf(genericName);
    return found - m_data.properties.begin();
}

} // namespace quorvane::platform::assets
