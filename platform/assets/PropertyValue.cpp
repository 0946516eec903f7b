/*
 * Puts typed value interfaces over a property's definition and data without copying either, so a
 * change through one value shows in any other made over the same data. MakeValue chooses the class
 * by the property's type. The classes build on one another: first count, units and comparison,
 * then typed items, then limits, choices or path resolution. Setters check before they write and
 * leave the data as it was when they return false.
 */
#include "platform/assets/PropertyValue.h"

#include "platform/assets/AssetLibraryManager.h"
#include "platform/units/Units.h"

namespace quorvane::platform::assets
{

namespace
{

/// What values of all kinds have in common, so that any two can be compared.
struct ValueState
{
    const PropertyDefinition& property;
    ValueData& data;
};

template <class Interface>
class Value : public Interface, public ValueState
{
public:
    explicit Value(const ValueState& state) : ValueState(state) {}

    PropertyType GetType() const override { return property.type; }
    size_t GetCount() const override { return data.items.size(); }
    Unit GetUnits() const override { return data.units; }

    bool Resize(size_t count) override
    {
        if (property.IsReadOnly() || !property.AcceptsCount(count))
            return false;
        // Growing appends copies of the default and shrinking drops items from the end; those that
        // remain keep their values.
        data.items.resize(count, property.defaultItem);
        return true;
    }

    bool SetUnits(Unit units) override
    {
        if (property.IsReadOnly() || !core::units::UnitsUtilities::IsKnown(units))
            return false;
        // Only the unit changes and no item is converted: 2.5 stays 2.5 in the new unit.
        data.units = units;
        return true;
    }

    bool Equals(const IValue& other) const override
    {
        // The interfaces differ by type, so the comparison goes through the shared state. A value
        // that does not offer it counts as different.
        const auto* state = other.As<ValueState>();
        return state && state->property.type == property.type && state->data == data;
    }
};

template <class Interface>
class ItemValue : public Value<Interface>
{
public:
    using Item = typename Interface::Item;
    using Value<Interface>::Value;
    using Value<Interface>::property;
    using Value<Interface>::data;

    std::optional<Item> Get(size_t index) const override
    {
        // std::get throws when the item holds another type, so the interface that MakeValue picks
        // must agree with the kind of item stored for the property's type. An index past the end
        // gives no value instead.
        return index < data.items.size() ? std::optional(std::get<Item>(data.items[index])) : std::nullopt;
    }

    bool Set(size_t index, const Item& item) override
    {
        // Set replaces an existing item and never adds one; Resize and SetAll change the count.
        if (property.IsReadOnly() || index >= data.items.size() || !property.AcceptsItem(item))
            return false;
        data.items[index] = item;
        return true;
    }

    bool SetAll(const std::vector<Item>& items) override
    {
        // The new list is built aside with the current units and checked as a whole, so one
        // unacceptable item leaves all the old ones in place.
        ValueData changed{std::vector<AnyItem>(items.begin(), items.end()), data.units};
        if (property.IsReadOnly() || !property.Accepts(changed))
            return false;
        data = std::move(changed);
        return true;
    }
};

template <class Interface>
class NumberValue : public ItemValue<Interface>
{
public:
    using ItemValue<Interface>::ItemValue;

    // Null means that the property has no limits. Otherwise the pointer leads into the definition,
    // not into this object.
    const Limits* GetLimits() const override { return this->property.limits ? &*this->property.limits : nullptr; }
};

class ChoiceListValue final : public NumberValue<IChoiceListValue>
{
public:
    using NumberValue::NumberValue;

    std::vector<Choice> GetChoices(std::wstring_view locale) const override
    {
        std::vector<Choice> choices;
        for (const ChoiceDefinition& choice : property.choices)
            choices.push_back({choice.id, choice.label.Get(locale), choice.value});
        return choices;
    }
};

class TextureUriValue final : public ItemValue<ITextureURIValue>
{
public:
    using ItemValue::ItemValue;

    std::optional<std::wstring> GetResolvedPath() const override
    {
        // Only the first item is resolved. Without one, the resolver is asked for an empty path,
        // and an empty answer becomes no value.
        const std::wstring path = AssetLibraryManager::Get().GetFileResolver().Resolve(Get(0).value_or(L""));
        return path.empty() ? std::nullopt : std::optional(path);
    }
};

} // namespace

std::unique_ptr<IValue> MakeValue(const PropertyDefinition& property, ValueData& data, bool inTexture)
{
    const ValueState state{property, data};
    // The switch has no default label, so a compiler can warn when a new type is not handled here.
    switch (property.type)
    {
    case PropertyType::kBinary:
        return std::make_unique<ItemValue<IBinaryValue>>(state);
    case PropertyType::kString:
    case PropertyType::kIdentifier:
    case PropertyType::kLongText:
        return std::make_unique<ItemValue<IStringValue>>(state);
    case PropertyType::kUri:
        if (inTexture)
            return std::make_unique<TextureUriValue>(state);
        return std::make_unique<ItemValue<IUriValue>>(state);
    case PropertyType::kBoolean:
        return std::make_unique<ItemValue<IBooleanValue>>(state);
    case PropertyType::kInteger:
        return std::make_unique<NumberValue<IIntegerValue>>(state);
    case PropertyType::kScalar:
        return std::make_unique<NumberValue<IScalarValue>>(state);
    case PropertyType::kColor:
        return std::make_unique<ItemValue<IColorValue>>(state);
    case PropertyType::kChoice:
        return std::make_unique<ChoiceListValue>(state);
    case PropertyType::kTexture:
        // A texture gets no item access of its own, just the count, units and comparison of the
        // base class.
        return std::make_unique<Value<ITextureValue>>(state);
    case PropertyType::kReference:
        break;
    }
    return std::make_unique<Value<IValue>>(state);
}

} // namespace quorvane::platform::assets
