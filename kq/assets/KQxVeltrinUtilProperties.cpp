/*
 * Reads, writes and describes single asset properties by name, and translates the host's property
 * names into those of an asset's schema. The typed getters and setters are thin overloads over
 * four templates, which choose the platform's value interface from the C++ type and pass items
 * through ToItem on the way in and FromItem on the way out. Units, labels, limits and choices are
 * looked up afresh on each call. The name translation instead relies on one static table, which is
 * filled from an XML file at the first lookup and kept until it is forgotten.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/os/Paths.h"
#include "platform/units/Units.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"
#include "platform/xml/KQxXmlElement.h"

#include <algorithm>
#include <map>

namespace
{

using namespace quorvane::platform::core::units;

constexpr wchar_t kPropertyMapFileName[] = L"PropertyMap.xml";

/// For each schema id, from the host's property names to the schema's.
using NameMap = std::map<std::wstring, std::wstring, HNx::OrdinalLess>;
using SchemaNameMap = std::map<std::wstring, NameMap, HNx::OrdinalLess>;

// Loading, lookup and reset all work on this one object, created at the first call. An empty map
// means that nothing has been loaded yet, so there is no separate flag to keep in step.
SchemaNameMap& PropertyNameMap()
{
    static SchemaNameMap map;
    return map;
}

/// Between the host's types and the platform's items, of which only colours differ.
template <class T>
const T& ToItem(const T& value)
{
    return value;
}

// Being no template, this overload is preferred to the generic one whenever the argument is a
// PLxColor.
assets::Color ToItem(const PLxColor& color)
{
    // Each component is brought into the range 0 to 1 before conversion: 1.7 becomes 1, -0.2
    // becomes 0 and 0.5 stays. A NaN fails the comparison with 0 and so becomes 0 as well.
    const auto limit = [](float component) { return component > 0.0f ? std::min(component, 1.0f) : 0.0f; };
    return assets::ToColor({limit(color.red), limit(color.green), limit(color.blue), limit(color.alpha)});
}

template <class T>
const T& FromItem(const T& item)
{
    return item;
}

PLxColor FromItem(const assets::Color& color)
{
    return assets::ToPLxColor(color);
}

// The value interface for a host type follows from what ToItem returns: int32_t leads to
// IItemValue<int32_t>, but PLxColor to IItemValue<assets::Color>. A ToItem overload for a further
// type has to be declared above this alias to be considered here.
template <class T>
using ValueOf = assets::IItemValue<std::remove_cvref_t<decltype(ToItem(std::declval<T>()))>>;

// The result is written only on success, so a caller may preset a default and ignore the return
// value. A value that holds no items counts as a failure, which also keeps Get(0) within range.
template <class T>
bool GetFirst(const KQxVeltrinAssetPtr& asset, const std::wstring& name, T& result)
{
    const auto* value = FindAssetValue<ValueOf<T>>(asset, name);
    if (!value || value->GetCount() == 0)
        return false;
    result = FromItem(*value->Get(0));
    return true;
}

// Unlike GetFirst, this succeeds for a value without items and then returns an empty list. If the
// value is not found, the caller's list keeps its old contents.
template <class T>
bool GetAll(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::vector<T>& results)
{
    const auto* value = FindAssetValue<ValueOf<T>>(asset, name);
    if (!value)
        return false;
    results.clear();
    for (size_t index = 0; index < value->GetCount(); ++index)
        results.push_back(FromItem(*value->Get(index)));
    return true;
}

template <class T>
bool SetFirst(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const T& first)
{
    auto* value = FindAssetValue<ValueOf<T>>(asset, name);
    return value && value->Set(0, ToItem(first));
}

// An empty list is refused before anything is written, because front() below needs at least one
// element. An array can therefore not be emptied through this function.
template <class T>
bool SetAll(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const std::vector<T>& elements)
{
    auto* value = FindAssetValue<ValueOf<T>>(asset, name);
    if (!value || elements.empty())
        return false;
    // A property that is not an array takes the first element alone: {3, 5, 8} stores 3, and the
    // result tells only whether that one item was accepted.
    if ((FindAssetProperty(asset, name)->GetFlags() & assets::kArrayProperty) == 0)
        return value->Set(0, ToItem(elements.front()));

    // The elements are copied into a vector of the platform's item type, since a vector of
    // PLxColor cannot be passed where a vector of assets::Color is needed.
    std::vector<typename ValueOf<T>::Item> items;
    for (const T& element : elements)
        items.push_back(ToItem(element));
    return value->SetAll(items);
}

// A missing bound does not restrict its side. With bounds 0 and 10, 12 gives 10, -3 gives 0 and 4
// is returned unchanged.
double Clamp(double number, const assets::Limits& limits)
{
    if (limits.upper && number > limits.upper->value)
        return limits.upper->value;
    return limits.lower ? std::max(number, limits.lower->value) : number;
}

/// @return nothing for a value that is no number, and null for a number without limits.
std::optional<const assets::Limits*> LimitsOf(const assets::IValue& value)
{
    if (const auto* integer = value.As<assets::IIntegerValue>())
        return integer->GetLimits();
    if (const auto* scalar = value.As<assets::IScalarValue>())
        return scalar->GetLimits();
    return std::nullopt;
}

// A missing bound still sets all three outputs, to false, false and 0.0. Callers must check exists
// before using value, as 0.0 may also be a real bound.
void ReadBound(const std::optional<assets::Limits::Bound>& bound, bool& exists, bool& inclusive, double& value)
{
    exists = bound.has_value();
    inclusive = exists && bound->inclusive;
    value = exists ? bound->value : 0.0;
}

std::wstring GlobalNameOf(Unit units)
{
    size_t length = 0;
    if (UnitsUtilities::GetGlobalNameLength(units, length) != UnitsError::kSuccess)
        return {};
    // The length leaves out the terminator, while the call is given length + 1 characters. The
    // extra one is the string's own terminator position, which may only be overwritten with a null
    // character.
    std::wstring name(length, L'\0');
    UnitsUtilities::GetGlobalName(units, name.data(), length + 1);
    return name;
}

} // namespace

bool KQxVeltrinUtil::GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, int32_t& value)
{
    return GetFirst(asset, name, value);
}

bool KQxVeltrinUtil::GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, double& value)
{
    return GetFirst(asset, name, value);
}

bool KQxVeltrinUtil::GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& value)
{
    return GetFirst(asset, name, value);
}

bool KQxVeltrinUtil::GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, PLxColor& value)
{
    return GetFirst(asset, name, value);
}

bool KQxVeltrinUtil::GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& value)
{
    return GetFirst(asset, name, value);
}

bool KQxVeltrinUtil::GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       std::vector<int32_t>& values)
{
    return GetAll(asset, name, values);
}

bool KQxVeltrinUtil::GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       std::vector<double>& values)
{
    return GetAll(asset, name, values);
}

bool KQxVeltrinUtil::GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       std::vector<std::wstring>& values)
{
    return GetAll(asset, name, values);
}

bool KQxVeltrinUtil::GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       std::vector<PLxColor>& values)
{
    return GetAll(asset, name, values);
}

bool KQxVeltrinUtil::SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                      const std::wstring& value)
{
    return SetFirst(asset, name, value);
}

bool KQxVeltrinUtil::SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const PLxColor& value)
{
    return SetFirst(asset, name, value);
}

bool KQxVeltrinUtil::SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, int32_t value)
{
    return SetFirst(asset, name, value);
}

bool KQxVeltrinUtil::SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, double value)
{
    // A number outside the limits is moved to the nearest bound before it is stored, so the stored
    // value may differ from the argument even when the result is true. Without a scalar value or
    // limits the number is passed on as it is.
    const auto* scalar = FindAssetValue<assets::IScalarValue>(asset, name);
    const assets::Limits* limits = scalar ? scalar->GetLimits() : nullptr;
    return SetFirst(asset, name, limits ? Clamp(value, *limits) : value);
}

bool KQxVeltrinUtil::SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool value)
{
    return SetFirst(asset, name, value);
}

bool KQxVeltrinUtil::SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       const std::vector<int32_t>& values)
{
    return SetAll(asset, name, values);
}

bool KQxVeltrinUtil::SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       const std::vector<double>& values)
{
    return SetAll(asset, name, values);
}

bool KQxVeltrinUtil::SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       const std::vector<std::wstring>& values)
{
    return SetAll(asset, name, values);
}

bool KQxVeltrinUtil::SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                       const std::vector<PLxColor>& values)
{
    return SetAll(asset, name, values);
}

bool KQxVeltrinUtil::GetPropertyUILable(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& label)
{
    const assets::IProperty* property = FindAssetProperty(asset, name);
    if (property)
        label = property->GetLabel(GetVeltrinLocale());
    return property != nullptr;
}

bool KQxVeltrinUtil::GetPropertyUnits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, Unit& units)
{
    const assets::IProperty* property = FindAssetProperty(asset, name);
    if (property)
        units = property->GetValue().GetUnits();
    return property != nullptr;
}

// A property that is not found gives an empty name, and the result is true in that case too.
// Callers have to look at the name, not at the result.
bool KQxVeltrinUtil::GetPropertyUnits(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                      std::wstring& unitsName)
{
    Unit units = Unit::kNone;
    unitsName = GetPropertyUnits(asset, name, units) ? GlobalNameOf(units) : L"";
    return true;
}

bool KQxVeltrinUtil::ConvertToUnits(double value, double& result, Unit from, Unit to)
{
    result = UnitsConverter(from, to).Convert(value);
    return true;
}

// There are three outcomes: false with hasLimits untouched for a missing property or a value that
// is no number, true with hasLimits false for a number without limits, and true with hasLimits
// true for a limited one.
bool KQxVeltrinUtil::GetPropertyHasLimitFlag(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLimits)
{
    const assets::IProperty* property = FindAssetProperty(asset, name);
    const auto limits = property ? LimitsOf(property->GetValue()) : std::nullopt;
    if (limits)
        hasLimits = *limits != nullptr;
    return limits.has_value();
}

// The result says whether the property exists, not whether it is limited; a text property gives
// true with all three flags false. The inclusive flags and bound values are written only when
// limits are read, so they keep the caller's contents if there are none or if percentageOnly is
// set.
bool KQxVeltrinUtil::GetPropertyLimits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLower,
                                       bool& lowerInclusive, double& lower, bool& hasUpper, bool& upperInclusive,
                                       double& upper, bool& isPercentage, bool percentageOnly)
{
    if (asset.IsNull() || name.empty())
        return false;
    // The flags are reset before the lookup, so they are also defined when the property is
    // missing. A null asset or empty name returns earlier and leaves them alone.
    hasLower = hasUpper = isPercentage = false;
    const assets::IProperty* property = FindAssetProperty(asset, name);
    if (!property)
        return false;

    const assets::Limits* limits = LimitsOf(property->GetValue()).value_or(nullptr);
    isPercentage = limits && limits->isPercentage;
    if (limits && !percentageOnly)
    {
        ReadBound(limits->lower, hasLower, lowerInclusive, lower);
        ReadBound(limits->upper, hasUpper, upperInclusive, upper);
    }
    return true;
}

// A scalar without limits accepts any number, while a property without a scalar value accepts
// none.
bool KQxVeltrinUtil::IsValidPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, double value)
{
    const auto* scalar = FindAssetValue<assets::IScalarValue>(asset, name);
    return scalar && (!scalar->GetLimits() || scalar->GetLimits()->IsValid(value));
}

// The three lists run in parallel, one entry per choice at the same index. Entries are appended,
// so lists that are already filled keep their contents in front.
bool KQxVeltrinUtil::GetPropertyChoices(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                        std::vector<std::wstring>& ids, std::vector<std::wstring>& labels,
                                        std::vector<int32_t>& values)
{
    const auto* list = FindAssetValue<assets::IChoiceListValue>(asset, name);
    if (!list)
        return false;
    for (const assets::Choice& choice : list->GetChoices(GetVeltrinLocale()))
    {
        ids.push_back(choice.id);
        labels.push_back(choice.label);
        values.push_back(choice.value);
    }
    return true;
}

bool KQxVeltrinUtil::GetTextureUrlPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                                std::wstring& url)
{
    const auto* uri = FindAssetValue<assets::ITextureURIValue>(asset, name);
    if (!uri || uri->GetCount() == 0)
        return false;
    // The stored text is the fallback when no path can be resolved. It is read in either case,
    // because the argument of value_or is evaluated first, so the count check above is needed even
    // for a resolved path.
    url = uri->GetResolvedPath().value_or(*uri->Get(0));
    return true;
}

// An empty string is the answer for a null asset and for a schema the table does not know.
std::wstring KQxVeltrinUtil::FindVeltrinPropertyName(const KQxVeltrinAssetPtr& asset, const std::wstring& hostName)
{
    if (asset.IsNull())
        return {};
    LoadVeltrinPropertyNameMap();
    const auto schema = PropertyNameMap().find(asset->GetSchema().GetId());
    return schema != PropertyNameMap().end() ? HNx::ValueOr(schema->second, hostName, {}) : L"";
}

// After this the next lookup reads the file again, which is how a changed file takes effect.
void KQxVeltrinUtil::ForgetVeltrinPropertyNameMap()
{
    PropertyNameMap().clear();
}

void KQxVeltrinUtil::LoadVeltrinPropertyNameMap()
{
    if (!PropertyNameMap().empty())
        return;

    KQxXmlElement root;
    try
    {
        root.load(HNxUtil::AddPaths(HNxUtil::GetDesignDataPathName(), kPropertyMapFileName));
    }
    catch (const KQxXmlElement::exception&)
    {
        // The table stays empty after a failed load, so each later lookup tries the file again
        // rather than remembering the failure.
        return;
    }

    for (const KQxXmlElement& schema : root)
    {
        NameMap names;
        // The element's tag is the host's name and its text the schema's name. As emplace does not
        // overwrite, the first entry wins when a tag occurs twice, and the same holds for a
        // repeated schema id below.
        for (const KQxXmlElement& name : schema)
            names.emplace(name.name(), name.text());
        PropertyNameMap().emplace(schema[KQxVeltrinDefs::s_assetSchemaUID].as_str(), std::move(names));
    }
}
