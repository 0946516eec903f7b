/*
 * Turns one item of an asset's property into a record that can be stored as XML and later written
 * back into an asset. One table, kRecordKinds, chooses the record class both ways: by property
 * type when a live property is read, and by stored name when XML is read. The base class handles
 * the identifier, index, units and connections switch, and leaves what depends on the kind to
 * virtual calls. A factory first makes the record with its identifier and then fills it, so a
 * record is complete only once the factory returns it.
 */
#include "kq/assets/KQxAssetPropData.h"

#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"

#include <algorithm>

namespace
{

using assets::Color;
using assets::PropertyType;

// These names serve both writing and reading, so after a rename the values in snapshots stored
// earlier would no longer be found.
constexpr std::wstring_view kKindAttribute = L"PropertyDataType";
constexpr std::wstring_view kIdentifierAttribute = L"Identifier";
constexpr std::wstring_view kDimensionAttribute = L"Dimension";
constexpr std::wstring_view kUnitAttribute = L"Unit";
constexpr std::wstring_view kConnectionAttribute = L"ConEnabled";
constexpr std::wstring_view kItemAttribute = L"PropertyData";

/// Stored snapshots have blue before green.
constexpr double Color::*kColorComponents[] = {&Color::red, &Color::blue, &Color::green, &Color::alpha};
constexpr wchar_t kColorSeparator = L':';

// Takes the item types that an XML attribute accepts as they are. Color and Bytes go to the plain
// overloads below, which win over a template on an equal match.
template <class Item>
void SaveItem(KQxXmlElement& element, const Item& item)
{
    element[kItemAttribute] = item;
}

// A separator follows each number, the last one included: red 1, green 0.5, blue 0.25 and alpha 1
// give "1:0.25:0.5:1:".
void SaveItem(KQxXmlElement& element, const Color& color)
{
    std::wstring text;
    for (const auto component : kColorComponents)
        text += HNx::FormatGeneral(color.*component) + kColorSeparator;
    element[kItemAttribute] = text;
}

/// The size is for other readers: the bytes tell their own.
void SaveItem(KQxXmlElement& element, const Bytes& bytes)
{
    element[L"BinaryDataSize"] = std::to_wstring(bytes.size());
    element[kItemAttribute] = KQxVeltrinUtil::Base64Encode(bytes, 0);
}

// Each item type in use needs its own LoadItem, since a reference parameter allows no conversion.
// The overloads must stay above ItemRecord, whose unqualified call would not find one declared
// later in this unnamed namespace.
void LoadItem(const KQxXmlElement::const_attribute& attribute, bool& item)
{
    item = attribute.as_bool();
}

void LoadItem(const KQxXmlElement::const_attribute& attribute, int32_t& item)
{
    item = attribute.as_int();
}

void LoadItem(const KQxXmlElement::const_attribute& attribute, double& item)
{
    item = attribute.as_double();
}

void LoadItem(const KQxXmlElement::const_attribute& attribute, std::wstring& item)
{
    item = attribute.str();
}

void LoadItem(const KQxXmlElement::const_attribute& attribute, Color& color)
{
    const std::vector<std::wstring_view> parts = HNx::Split(attribute.str(), kColorSeparator);
    // Components without a part stay as they were, so "1:0.25" sets red and blue only. Parts after
    // the fourth, such as an empty one behind the last separator, are ignored.
    for (size_t index = 0; index < std::min(parts.size(), std::size(kColorComponents)); ++index)
        color.*kColorComponents[index] = HNx::ToDouble(parts[index]);
}

void LoadItem(const KQxXmlElement::const_attribute& attribute, Bytes& bytes)
{
    KQxVeltrinUtil::Base64Decode(attribute.str(), bytes);
}

/// A record that holds an item of the platform's values of one kind.
template <class Kind, const std::wstring_view& kName>
class ItemRecord final : public KQxAssetPropData
{
public:
    explicit ItemRecord(std::wstring identifier) : KQxAssetPropData(std::move(identifier))
    {
        // ReadValue falls back on the present item, so this is the alpha of a colour record whose
        // index is past the end, whatever alpha Color starts with.
        if constexpr (std::is_same_v<Item, Color>)
            m_item.alpha = 0.0;
    }

    void SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const override
    {
        // CreatePropertyData looks this name up to choose the class again, so it must be the one
        // in this class's row of kRecordKinds.
        element[kKindAttribute] = kName;
        KQxAssetPropData::SaveToXML(element, collection);
        SaveItem(element, m_item);
    }

private:
    using Item = typename Kind::Item;

    void ReadValue(const assets::IValue& value, uint64_t index) override
    {
        // Get gives no item for an index past the end, and the record then keeps what its
        // constructor set.
        if (const Kind* items = value.As<Kind>())
            m_item = items->Get(index).value_or(m_item);
    }

    void WriteValue(assets::IValue& value, uint64_t index) const override
    {
        Kind* items = value.As<Kind>();
        if (!items)
            return;
        // With three items, index 3 makes the array four long before Set fills the new place.
        // Index 5 does not resize, so Set has no such place to write to. An index inside the array
        // skips the resize too and simply replaces the item.
        const bool appended = index == items->GetCount() && items->Resize(index + 1);
        // If Set refuses the appended item, the new place must not stay behind unfilled, so the
        // array goes back from four to three. A refusal without an append leaves the length alone.
        if (!items->Set(index, m_item) && appended)
            items->Resize(index);
    }

    void LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager) override
    {
        KQxAssetPropData::LoadFromXML(element, stylesManager);
        LoadItem(element[kItemAttribute], m_item);
    }

    // The braces make numbers start at zero, and texts and bytes empty, before anything is read.
    Item m_item{};
};

// These are the stored names of the record classes. ItemRecord takes them as reference template
// arguments, so they must be objects with static storage, not literals.
constexpr std::wstring_view kBoolName = L"BoolData";
constexpr std::wstring_view kIntName = L"IntData";
constexpr std::wstring_view kDoubleName = L"DoubleData";
constexpr std::wstring_view kStringName = L"StringData";
constexpr std::wstring_view kColorName = L"ColorData";
constexpr std::wstring_view kBinaryName = L"BinaryData";
constexpr std::wstring_view kRefName = L"RefData";

using KQxAssetPropBool = ItemRecord<assets::IBooleanValue, kBoolName>;
using KQxAssetPropInt = ItemRecord<assets::IIntegerValue, kIntName>;
using KQxAssetPropDouble = ItemRecord<assets::IScalarValue, kDoubleName>;
using KQxAssetPropString = ItemRecord<assets::IStringValue, kStringName>;
using KQxAssetPropColor = ItemRecord<assets::IColorValue, kColorName>;
using KQxAssetPropBinary = ItemRecord<assets::IBinaryValue, kBinaryName>;

/// For a property that only connects assets, which have records of their own.
class KQxAssetPropRef final : public KQxAssetPropData
{
public:
    explicit KQxAssetPropRef(std::wstring identifier) : KQxAssetPropData(std::move(identifier)) {}

    // Stores no item, only the common attributes, so the base's LoadFromXML is enough to read it
    // back.
    void SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const override
    {
        element[kKindAttribute] = kRefName;
        KQxAssetPropData::SaveToXML(element, collection);
    }

private:
    void ReadValue(const assets::IValue& /*value*/, uint64_t /*index*/) override {}
    // The value's items are left alone, but RestoreData still writes the units and the connections
    // switch of such a property.
    void WriteValue(assets::IValue& /*value*/, uint64_t /*index*/) const override {}
};

// Gives all the record constructors one signature, so that the table can hold a plain function
// pointer for each class.
template <class Record>
std::shared_ptr<KQxAssetPropData> Make(const std::wstring& identifier)
{
    return std::make_shared<Record>(identifier);
}

struct RecordKind
{
    PropertyType type;
    std::wstring_view name;
    std::shared_ptr<KQxAssetPropData> (*make)(const std::wstring& identifier);
};

// Several property types share a record class. A choice with value 2 becomes a KQxAssetPropInt
// stored as IntData; on loading, either row with that name makes the same class, so the property
// type need not be stored. Rows with the same name must therefore keep the same maker. A property
// type without a row gets no record.
constexpr RecordKind kRecordKinds[] = {
    {PropertyType::kBinary, kBinaryName, Make<KQxAssetPropBinary>},
    {PropertyType::kString, kStringName, Make<KQxAssetPropString>},
    {PropertyType::kIdentifier, kStringName, Make<KQxAssetPropString>},
    {PropertyType::kUri, kStringName, Make<KQxAssetPropString>},
    {PropertyType::kLongText, kStringName, Make<KQxAssetPropString>},
    {PropertyType::kBoolean, kBoolName, Make<KQxAssetPropBool>},
    {PropertyType::kInteger, kIntName, Make<KQxAssetPropInt>},
    {PropertyType::kChoice, kIntName, Make<KQxAssetPropInt>},
    {PropertyType::kScalar, kDoubleName, Make<KQxAssetPropDouble>},
    {PropertyType::kColor, kColorName, Make<KQxAssetPropColor>},
    {PropertyType::kTexture, kRefName, Make<KQxAssetPropRef>},
    {PropertyType::kReference, kRefName, Make<KQxAssetPropRef>},
};

} // namespace

std::shared_ptr<KQxAssetPropData> KQxAssetPropData::CreatePropertyData(const assets::IProperty* property,
                                                                       uint64_t index)
{
    if (!property)
        return nullptr;
    const RecordKind* kind = HNx::FindRow(kRecordKinds, property->GetType(), &RecordKind::type);
    if (!kind)
        return nullptr;

    std::shared_ptr<KQxAssetPropData> record = kind->make(property->GetName());
    record->m_dimension = index;
    record->ReadValue(property->GetValue(), index);
    // The units and the switch belong to the property as a whole, so records of several items of
    // one array each carry them.
    record->SetUnits(static_cast<int32_t>(property->GetValue().GetUnits()));
    record->SetConnectionEnabled(property->AreConnectionsEnabled());
    return record;
}

std::shared_ptr<KQxAssetPropData> KQxAssetPropData::CreatePropertyData(const KQxVeltrinAssetPtr& asset,
                                                                       const std::wstring& name, uint64_t index)
{
    return CreatePropertyData(FindAssetProperty(asset, name), index);
}

std::shared_ptr<KQxAssetPropData>
KQxAssetPropData::CreatePropertyData(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    const RecordKind* kind = HNx::FindRow(kRecordKinds, element[kKindAttribute].str(), &RecordKind::name);
    if (!kind)
        return nullptr;

    // The identifier goes in here because the base's LoadFromXML does not read it. The rest comes
    // through the virtual call, which lets the class read its own item.
    std::shared_ptr<KQxAssetPropData> record = kind->make(element[kIdentifierAttribute].str());
    record->LoadFromXML(element, stylesManager);
    return record;
}

void KQxAssetPropData::RestoreData(const KQxVeltrinAssetPtr& asset) const
{
    assets::IProperty* property = FindAssetProperty(asset, m_identifier);
    if (!property)
        return;
    // WriteValue reports nothing, so the units and the switch are written even when the item was
    // skipped.
    WriteValue(property->GetValue(), m_dimension);
    property->GetValue().SetUnits(static_cast<zfl::IDesignPropertyUnits::teType>(m_units));
    property->SetConnectionsEnabled(m_connectionEnabled);
}

// The kind is left to the derived classes. An element with only these attributes could not be read
// back.
void KQxAssetPropData::SaveToXML(KQxXmlElement& element, FWxStylesCollection* /*collection*/) const
{
    element[kIdentifierAttribute] = m_identifier;
    element[kDimensionAttribute] = std::to_wstring(m_dimension);
    element[kUnitAttribute] = m_units;
    element[kConnectionAttribute] = m_connectionEnabled;
}

void KQxAssetPropData::LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& /*stylesManager*/)
{
    m_dimension = element[kDimensionAttribute].as_uint();
    m_units = element[kUnitAttribute].as_int();
    m_connectionEnabled = element[kConnectionAttribute].as_bool();
}
