#pragma once

#include "platform/assets/IPropertyConstTable.h"
#include "platform/graphics/PLxColor.h"
#include "platform/util/Bytes.h"

#include <optional>

namespace quorvane::platform::assets
{

struct Color
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    bool operator==(const Color&) const = default;
};

inline Color ToColor(const PLxColor& color)
{
    return {color.red, color.green, color.blue, color.alpha};
}

inline PLxColor ToPLxColor(const Color& color)
{
    return {static_cast<float>(color.red), static_cast<float>(color.green), static_cast<float>(color.blue),
            static_cast<float>(color.alpha)};
}

/// The numbers that a property accepts.
struct KQ_API Limits
{
    struct Bound
    {
        double value = 0.0;
        bool inclusive = true;
    };

    std::optional<Bound> lower;
    std::optional<Bound> upper;
    /// The number is a fraction that users see as a percentage.
    bool isPercentage = false;

    bool IsValid(double number) const;
};

struct Choice
{
    std::wstring id;
    std::wstring label;
    int32_t value = 0;
};

template <class T>
class KQ_API IItemValue : public IValue
{
public:
    using Item = T;

    /// @return nothing for an index past the end.
    virtual std::optional<Item> Get(size_t index) const = 0;

    /// @return false, with nothing changed, for an index past the end, a read-only property, and a number that is not
    /// finite, is outside the limits or is none of the choices.
    virtual bool Set(size_t index, const Item& item) = 0;

    /// Replaces all items or, when Resize or Set would refuse, none.
    virtual bool SetAll(const std::vector<Item>& items) = 0;
};

template <class T>
class KQ_API INumberValue : public IItemValue<T>
{
public:
    /// @return null when every finite number is accepted.
    virtual const Limits* GetLimits() const = 0;
};

using IBinaryValue = IItemValue<Bytes>;
using IBooleanValue = IItemValue<bool>;
using IColorValue = IItemValue<Color>;
using IStringValue = IItemValue<std::wstring>;
using IIntegerValue = INumberValue<int32_t>;
using IScalarValue = INumberValue<double>;

class KQ_API IChoiceListValue : public IIntegerValue
{
public:
    virtual std::vector<Choice> GetChoices(std::wstring_view locale) const = 0;
};

/// Items name files: by a full path, by a name that the file resolver knows, or as a resource embedded in a blob.
class KQ_API IUriValue : public IStringValue
{};

class KQ_API ITextureURIValue : public IUriValue
{
public:
    /// The full path of the file that the first item names; nothing when the file resolver does not find it.
    virtual std::optional<std::wstring> GetResolvedPath() const = 0;
};

/// Has no items: the texture is the asset connected to the property.
class KQ_API ITextureValue : public IValue
{};

} // namespace quorvane::platform::assets
