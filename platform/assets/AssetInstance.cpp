/*
 * Turns an unchanging definition into an editable, reference-counted asset and back again. Create
 * copies the texts of a definition and restores its properties; from then on edits touch the
 * copies of the instance and leave the definition alone. Capture goes the other way and builds a
 * new definition from the present state, which comparing relies on. Links between instances are
 * also recorded at the connected end, as a list of holders, and the checks for loops and limits
 * climb that list.
 */
#include "platform/assets/AssetInstance.h"

#include "platform/assets/AssetLibraryManager.h"
#include "platform/assets/GenericSchema.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace quorvane::platform::assets
{

namespace
{

/// Gives a generic property what its counterpart holds, as far as it accepts that.
void TakeOver(const AssetProperty& counterpart, const PropertyDefinition& definition, StoredProperty& target)
{
    // Value and connection are judged apart, so a refused value does not keep the connection from
    // being taken over.
    StoredProperty source = counterpart.Capture();
    if (definition.Accepts(source.value))
        target.value = std::move(source.value);
    // With no connected asset, or with several, the target keeps the connection state it came
    // with.
    if (definition.IsConnectable() && source.connected.size() == 1)
    {
        target.connected = std::move(source.connected);
        target.connectionsEnabled = source.connectionsEnabled;
    }
}

} // namespace

// Gives up one reference instead of deleting, so an instance that others still share lives on.
void InstanceReleaser::operator()(IAssetInstance* instance) const
{
    instance->Destroy();
}

bool TextList::Add(std::wstring_view item)
{
    if (item.empty())
        return false;
    // There is no check for duplicates: the same item added twice stands in the list twice.
    m_items.push_back(LocalizedText::Of(item));
    return true;
}

bool TextList::Remove(size_t index)
{
    if (index >= m_items.size())
        return false;
    // Later items move down: after removing index 1 of three, the former index 2 is index 1.
    m_items.erase(m_items.begin() + static_cast<ptrdiff_t>(index));
    return true;
}

// The parameter is moved from first, so the GUID and texts are read through m_definition.
// Properties are made in schema order, which lets an index from the schema serve for m_properties;
// their contents come later, from Create or Clone.
AssetInstance::AssetInstance(DefinitionPtr definition)
    : m_definition(std::move(definition)), m_guid(m_definition->GetGuid()), m_texts(m_definition->Data().texts)
{
    for (const PropertyDefinition& property : Schema().Data().properties)
        m_properties.push_back(std::make_unique<AssetProperty>(*this, property));
}

InstanceRef AssetInstance::Create(const DefinitionPtr& definition)
{
    // Takes over the reference that a new instance starts with, so Share is not called here.
    InstanceRef result(new AssetInstance(definition));
    AssetInstance& instance = Of(*result);
    for (size_t index = 0; index < instance.m_properties.size(); ++index)
        instance.m_properties[index]->Restore(definition->Data().properties[index]);
    return result;
}

std::vector<const IProperty*> AssetInstance::GetProperties() const
{
    std::vector<const IProperty*> properties(m_properties.size());
    std::ranges::transform(m_properties, properties.begin(), &std::unique_ptr<AssetProperty>::get);
    return properties;
}

std::vector<IProperty*> AssetInstance::GetProperties()
{
    std::vector<IProperty*> properties(m_properties.size());
    std::ranges::transform(m_properties, properties.begin(), &std::unique_ptr<AssetProperty>::get);
    return properties;
}

const IProperty* AssetInstance::FindGenericProperty(std::wstring_view name) const
{
    return At(Schema().IndexOfGeneric(name));
}

IProperty* AssetInstance::FindGenericProperty(std::wstring_view name)
{
    return At(Schema().IndexOfGeneric(name));
}

IAssetInstance* AssetInstance::Share()
{
    ++m_references;
    return this;
}

void AssetInstance::Destroy()
{
    // The instance may be gone after this, so nothing may touch a member afterwards.
    if (--m_references == 0)
        delete this;
}

// The clone keeps the GUID, starts with a single reference of its own and has no holders, whatever
// the original has.
InstanceRef AssetInstance::Clone() const
{
    InstanceRef result(new AssetInstance(m_definition));
    AssetInstance& clone = Of(*result);
    clone.m_guid = m_guid;
    clone.m_texts = m_texts;
    for (size_t index = 0; index < m_properties.size(); ++index)
        clone.m_properties[index]->CopyFrom(*m_properties[index]);
    return result;
}

// Gives null unless the generic schema is already known to the manager and this asset is of the
// appearance type. The result keeps the definition's ids but gets a new GUID.
InstanceRef AssetInstance::CreateGenericInstance() const
{
    const SchemaPtr schema = AssetLibraryManager::Get().FindKnownSchema(GenericSchema::kId);
    if (!schema || Schema().GetType() != kAppearanceType)
        return nullptr;

    // Starting from the defaults means that generic properties without a counterpart here still
    // have a valid value.
    DefinitionData generic = DefinitionData::Blank(schema);
    generic.id = m_definition->GetId();
    generic.libraryId = m_definition->GetLibraryId();
    generic.guid = NewGuidText();
    generic.texts = m_texts;
    for (const PropertyDefinition& property : schema->Data().properties)
    {
        if (const AssetProperty* counterpart = At(Schema().IndexOfGeneric(property.name)))
            TakeOver(*counterpart, property, *generic.FindProperty(property.name));
    }

    const DefinitionPtr definition = AssetDefinition::Create(std::move(generic));
    return definition->IsWithinLimits() ? definition->Instantiate() : nullptr;
}

bool AssetInstance::Equals(const IAssetInstance& other) const
{
    // Both sides are captured in full for each call, connected assets included.
    return Capture()->HasSameContent(*Of(other).Capture());
}

bool AssetInstance::SetGuid(std::wstring_view text)
{
    const std::optional<HNxGUID> guid = HNxGUID::Parse(text);
    // Stores the parsed GUID written out again, not the text as given. Text that does not parse
    // leaves the old GUID in place.
    if (guid)
        m_guid = guid->ToString();
    return guid.has_value();
}

UTF8String AssetInstance::GetUtf8Name() const
{
    return HNx::MakeNarrowString(GetUIName(kEnglishLocale));
}

bool AssetInstance::SetUIName(std::wstring_view name)
{
    if (name.empty())
        return false;
    // Replaces the whole localized text, so names held for other locales are gone.
    m_texts.name = LocalizedText::Of(name);
    return true;
}

const std::wstring& AssetInstance::GetDescription(std::wstring_view locale) const
{
    return m_texts.description.Get(locale);
}

void AssetInstance::SetDescription(std::wstring_view description)
{
    m_texts.description = LocalizedText::Of(description);
}

bool AssetInstance::SetEntry(std::wstring_view name, std::wstring_view text)
{
    if (name.empty())
        return false;

    // An empty entry reads like an absent one, so it must compare like one too.
    if (text.empty())
        m_texts.entries.erase(std::wstring(name));
    else
        m_texts.entries[std::wstring(name)] = text;
    return true;
}

// Hidden and revision are not carried over; the data starts with false and 0 for them.
DefinitionPtr AssetInstance::Capture() const
{
    DefinitionData data;
    data.id = m_definition->GetId();
    data.libraryId = m_definition->GetLibraryId();
    data.guid = m_guid;
    data.schema = m_definition->Data().schema;
    data.texts = m_texts;
    for (const auto& property : m_properties)
        data.properties.push_back(property->Capture());
    return AssetDefinition::Create(std::move(data));
}

void AssetInstance::AddHolder(const AssetInstance& holder)
{
    m_holders.push_back(&holder);
    Share();
}

// The holder must have been added before. One entry goes per call, and it goes before the
// reference does, because Destroy may delete this instance.
void AssetInstance::RemoveHolder(const AssetInstance& holder)
{
    m_holders.erase(std::ranges::find(m_holders, &holder));
    Destroy();
}

// Climbs from the target through its holders. If A connects B and B connects C, A.Reaches(C) tries
// B, then A, and finds itself. Connecting Y below X would close a loop just when Y.Reaches(X), and
// a loop would keep this recursion from ending.
bool AssetInstance::Reaches(const AssetInstance& target) const
{
    return this == &target ||
           std::ranges::any_of(target.m_holders, [this](const AssetInstance* holder) { return Reaches(*holder); });
}

// Measures only at the topmost assets, those without holders, since their extent takes in all that
// lies below.
bool AssetInstance::IsWithinLimitsEverywhere() const
{
    if (m_holders.empty())
        return Measure().IsWithinLimits();
    return std::ranges::all_of(m_holders, &AssetInstance::IsWithinLimitsEverywhere);
}

// An asset without connections measures depth 1 and count 1. One that is connected twice is
// included twice.
Extent AssetInstance::Measure() const
{
    Extent extent;
    for (const auto& property : m_properties)
    {
        for (const AssetInstance* connected : property->Connected())
            extent.Include(connected->Measure());
    }
    return extent;
}

} // namespace quorvane::platform::assets
