/*
 * Keeps the properties of one set in order, finds them by name, id or type, and adds, copies,
 * reorders and removes them. Lookups first call MakePropertiesAvailable, because the list is
 * filled lazily. In a wrapper's set they then combine the set's own properties with those of the
 * remote set. New properties pass through _createProperty, which records their ids, and changes
 * are reported to the manager.
 */
#include "kq/properties/KQxPropertySet.h"

#include "kq/properties/KQxCleanCustomPropsWithChangedType.h"
#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

#include <algorithm>
#include <span>

namespace
{

bool IsUsableId(PROPID id)
{
    // Ids below PID_FIRST_USABLE are reserved by the property set format. The upper bound is not
    // tested here: the public creators turn ids from PID_MIN_READONLY upward into 0 beforehand.
    return id >= PID_FIRST_USABLE && id != KQP::kSetName;
}

/// The internal name and the display name.
std::pair<std::wstring, std::wstring> SplitName(std::wstring_view name)
{
    // The last plus separates the names, so "+a+b+c" gives "a+b" and "c". A name without both
    // parts, such as "+a" or "+a+", serves whole as both names.
    const size_t plus = name.rfind(L'+');
    if (!name.starts_with(L'+') || plus == 0 || plus + 1 == name.size())
        return {std::wstring(name), std::wstring(name)};
    return {std::wstring(name.substr(1, plus - 1)), std::wstring(name.substr(plus + 1))};
}

} // namespace

KQxPropertySet::KQxPropertySet(KQxPropertyManager* manager, const KQxPropertyTypeSet* typeSet)
    : m_typeSet(typeSet), m_manager(manager), m_properties(typeSet->CaseSensitiveTypeSet())
{
    SetStateCreated();
}

KQxPropertySet::KQxPropertySet(KQxPropertyManager* manager, std::unique_ptr<KQxPropertyTypeSet> typeSet)
    : KQxPropertySet(manager, typeSet.get())
{
    // Moving the pointer does not move the object, so m_typeSet, set by the other constructor,
    // stays valid. m_ownedTypeSet is declared before m_properties, so the list is destroyed first.
    m_ownedTypeSet = std::move(typeSet);
}

KQxPropertySet::~KQxPropertySet() = default;

void KQxPropertySet::OnStateChange()
{
    // A set that turns clean does not make its manager clean, since other sets may still have
    // changes.
    if (!IsStateClean())
        m_manager->SetStateModified();
}

bool KQxPropertySet::IsWrappedSet() const
{
    return m_manager->IsWrappedManager();
}

KQxPropertySet* KQxPropertySet::FindRemoteSet() const
{
    // Null for a set of an ordinary manager, which is how the lookups below tell that they need
    // only their own list.
    KQxPropertyManager* remote = IsWrappedSet() ? m_manager->GetRemoteManager() : nullptr;
    return remote ? remote->RawPropertySet(FmTid()) : nullptr;
}

KQxPropertySet* KQxPropertySet::FindWrappedSet() const
{
    KQxPropertyManager* wrapper = IsWrappedSet() ? nullptr : m_manager->GetActiveWrapperManager();
    return wrapper ? wrapper->RawPropertySet(FmTid()) : nullptr;
}

KQxProperty* KQxPropertySet::RawProperty(std::wstring_view internalName)
{
    MakePropertiesAvailable();
    return m_properties.Find(internalName);
}

KQxProperty* KQxPropertySet::RawProperty(PROPID id)
{
    MakePropertiesAvailable();
    return m_properties.Find(id);
}

KQxProperty* KQxPropertySet::RawProperty(const KQxPropertyType* type)
{
    if (!type)
        return nullptr;
    MakePropertiesAvailable();
    // Matches the type object by address, so an equal type held in another object is not found.
    return HNx::FindOrNull(m_properties.Live(), type, &KQxProperty::PropertyType);
}

std::vector<KQxProperty*> KQxPropertySet::RawProperties()
{
    MakePropertiesAvailable();
    return m_properties.Live();
}

template <class Key>
KQxProperty* KQxPropertySet::FindHereOrRemote(Key key)
{
    KQxProperty* own = RawProperty(key);
    // A live property here always wins. One marked for deletion gives way to the remote property,
    // but is still returned if there is none, so callers may receive a marked property. The search
    // repeats if the remote set is itself wrapped.
    KQxPropertySet* remote = !own || own->MarkedForDelete() ? FindRemoteSet() : nullptr;
    KQxProperty* remoteProperty = remote ? remote->FindHereOrRemote(key) : nullptr;
    return remoteProperty ? remoteProperty : own;
}

KQxProperty* KQxPropertySet::Property(std::wstring_view internalName)
{
    return FindHereOrRemote(internalName);
}

KQxProperty* KQxPropertySet::Property(PROPID id)
{
    return FindHereOrRemote(id);
}

KQxProperty* KQxPropertySet::Property(const KQxPropertyType* type)
{
    return FindHereOrRemote(type);
}

KQxProperty* KQxPropertySet::PropertyExists(std::wstring_view name, bool includeDeleted)
{
    MakePropertiesAvailable();
    return name.empty() ? nullptr : m_properties.FindLastShownAs(name, includeDeleted);
}

/// The first property of exactly that name, passing over those that a wrapper has marked for deletion.
KQxProperty* KQxPropertySet::FindExactly(std::wstring_view internalName)
{
    const auto isIt = [&](const KQxProperty* property) {
        return property->InternalName() == internalName && !(IsWrappedSet() && property->MarkedForDelete());
    };
    // The indexed lookup may ignore case, so it can answer "COST" for "Cost"; only then is the
    // list scanned for the exact spelling. If it finds nothing, no exact match can exist either.
    KQxProperty* likeliest = RawProperty(internalName);
    if (!likeliest || isIt(likeliest))
        return likeliest;
    const auto found = std::ranges::find_if(m_properties.Live(), isIt);
    return found == m_properties.Live().end() ? nullptr : *found;
}

KQxProperty* KQxPropertySet::StandInFor(KQxProperty* remoteProperty)
{
    // Custom ids are handed out by each set for itself, so the same id may mean different
    // properties in the two sets. Custom properties are therefore paired by exact name, and
    // predefined ones by id.
    KQxProperty* own = FmTid() == KQP::kUserDefined ? FindExactly(remoteProperty->InternalName())
                                                    : RawProperty(remoteProperty->PropID());
    return own && !own->MarkedForDelete() ? own : remoteProperty;
}

std::vector<KQxProperty*> KQxPropertySet::WrappedCustomProperties(KQxPropertySet& remote)
{
    if (FmTid() != KQP::kUserDefined)
        return {};
    std::vector<KQxProperty*> extras = RawProperties();
    // Drops what StandInFor already shows in a remote property's place, so that nothing is listed
    // twice.
    std::erase_if(extras, [&](const KQxProperty* property) {
        return property->MarkedForDelete() || remote.FindExactly(property->InternalName());
    });
    return extras;
}

size_t KQxPropertySet::Properties()
{
    MakePropertiesAvailable();
    KQxPropertySet* remote = FindRemoteSet();
    // With three remote properties and two own ones, of which one shares a remote name, the count
    // is 3 + 1 = 4.
    return remote ? remote->Properties() + WrappedCustomProperties(*remote).size() : m_properties.Live().size();
}

KQxProperty* KQxPropertySet::PropertyByIndex(size_t index)
{
    MakePropertiesAvailable();
    KQxPropertySet* remote = FindRemoteSet();
    if (!remote)
        return index < m_properties.Live().size() ? m_properties.Live()[index] : nullptr;
    // Remote positions come first and stay fixed, whether or not this set replaces the property
    // there.
    if (KQxProperty* remoteProperty = remote->PropertyByIndex(index))
        return StandInFor(remoteProperty);
    const std::vector<KQxProperty*> extras = WrappedCustomProperties(*remote);
    // With three remote properties and two extras, index 4 gives extras[1], and index 9 is clamped
    // to that same one. Loops should therefore stop at Properties() rather than wait for null.
    return extras.empty() ? nullptr : extras[std::min(index - remote->Properties(), extras.size() - 1)];
}

std::vector<KQxProperty*> KQxPropertySet::AllProperties()
{
    KQxPropertySet* remote = FindRemoteSet();
    if (!remote)
        return RawProperties();
    std::vector<KQxProperty*> properties;
    // Must keep the same order as PropertyByIndex: remote positions first, then the extras.
    for (KQxProperty* remoteProperty : remote->AllProperties())
        properties.push_back(StandInFor(remoteProperty));
    std::ranges::copy(WrappedCustomProperties(*remote), std::back_inserter(properties));
    return properties;
}

void KQxPropertySet::TakeId(PROPID id)
{
    m_takenIds.insert(id);
    // Ids in the read-only range are recorded as taken but must not raise the counter, which would
    // otherwise leave the range that NewId may use.
    if (id < PID_MIN_READONLY)
        m_nextId = std::max(m_nextId, id);
}

PROPID KQxPropertySet::NewId()
{
    // Counts upward from the highest id seen, so gaps are not filled until the counter wraps: with
    // 2, 3 and 5 taken, the next id is 6. The id is not reserved here; _createProperty does that
    // through TakeId.
    do
        m_nextId = m_nextId + 1 < PID_MIN_READONLY ? m_nextId + 1 : PID_FIRST_USABLE;
    while (!IsUsableId(m_nextId) || m_takenIds.contains(m_nextId));
    return m_nextId;
}

KQxProperty* KQxPropertySet::_createProperty(KQxProperty* property)
{
    m_properties.Append(property);
    TakeId(property->PropID());
    SetStateModified();
    return property;
}

KQxProperty* KQxPropertySet::CreateProperty(const KQxPropertyType* type)
{
    // A null type comes from a failed lookup by id, and is passed on as a null property.
    return type ? _createProperty(new (GetSegment()) KQxProperty(type, this)) : nullptr;
}

KQxProperty* KQxPropertySet::_createCustomProperty(eKQxPropertyType valueType, std::wstring_view name, PROPID id)
{
    auto [internalName, displayName] = SplitName(name);
    return _createCustomProperty(valueType, std::move(internalName), std::move(displayName), id);
}

KQxProperty* KQxPropertySet::_createCustomProperty(eKQxPropertyType valueType, std::wstring internalName,
                                                   std::wstring name, PROPID id)
{
    // An id that is kept is not compared with those in use, so callers that need a free one check
    // first, as the copying CreateCustomProperty does.
    auto type = std::make_unique<KQxPropertyType>(m_typeSet, valueType, std::move(internalName), std::move(name),
                                                  IsUsableId(id) ? id : NewId());
    return _createProperty(new (GetSegment()) KQxProperty(std::move(type), this));
}

/// Gives a new property its value, and reports it as added rather than as changed.
template <class SetValue>
KQxProperty* KQxPropertySet::Introduce(KQxProperty* property, SetValue setValue)
{
    // Marks the property as read before its value is set, since the new value does not come from
    // storage.
    property->Read(true);
    {
        // The block ends the suspension before OnPropertyAdded, so listeners hear of one addition,
        // with the value already in place.
        const KQxPropertySuspendValueChangeNotify quiet(property);
        setValue(*property);
    }
    OnPropertyAdded(property);
    return property;
}

KQxProperty* KQxPropertySet::CreateCustomProperty(std::wstring_view name, const PROPVARIANT& value)
{
    return CreateCustomProperty(0, name, value);
}

KQxProperty* KQxPropertySet::CreateCustomProperty(PROPID id, std::wstring_view name, const PROPVARIANT& value)
{
    MakePropertiesAvailable();
    return Introduce(
        _createCustomProperty(KQxPropVariant::PropertyValueType(value), name, id < PID_MIN_READONLY ? id : 0),
        [&](KQxProperty& property) { property.PropVariant(value); });
}

KQxProperty* KQxPropertySet::CreateCustomProperty(eKQxPropertyType valueType, std::wstring_view name,
                                                  std::wstring_view text)
{
    MakePropertiesAvailable();
    return Introduce(_createCustomProperty(valueType, name, 0), [&](KQxProperty& property) {
        // A property that does not accept text is still appended and reported, only without the
        // value.
        if (property.TextualSet())
            property.Value(text);
    });
}

KQxProperty* KQxPropertySet::CreateCustomProperty(const KQxProperty* source, bool withOverride)
{
    if (!source)
        return nullptr;
    const PROPID id = source->PropID();
    // Unnamed stored entries have no property for RawProperty to find, so their ids are tested
    // separately; otherwise the copy would overwrite such an entry.
    const bool isFree = !RawProperty(id) && !m_unnamedIds.contains(id) && id < PID_MIN_READONLY;
    return AppendCopy(*source, isFree ? id : 0, withOverride);
}

KQxProperty* KQxPropertySet::AppendCopy(const KQxProperty& source, PROPID id, bool withOverride)
{
    // Passes the two names separately, so a plus sign inside either one is not taken for a
    // separator.
    return Introduce(_createCustomProperty(source.PropertyValueType(), source.InternalName(), source.Name(), id),
                     [&](KQxProperty& property) { property.Value(&source, withOverride); });
}

KQxProperty* KQxPropertySet::CopyPropertyFrom(const KQxProperty* source, bool byName, bool withOverride)
{
    if (!source)
        return nullptr;
    // A source without a display name can only be matched by id.
    byName = byName && !source->Name().empty();
    // Property also searches the remote set, so in a wrapper the value may go to the remote
    // property. The source's display name is tried before its internal name.
    KQxProperty* target = byName ? Property(source->Name()) : Property(source->PropID());
    if (!target && byName)
        target = Property(source->InternalName());
    if (!target)
        return CreateCustomProperty(source, withOverride);

    if (target->PropertyValueType() != source->PropertyValueType())
    {
        // An override of the old type would not suit the new value. The name is also collected, so
        // that the type change is known beyond this call.
        target->Clear(KQxProperty::kOverride);
        KQxCleanCustomPropsWithChangedType::Collect(source->Name());
    }
    target->Value(source, withOverride);
    target->Read(target->Read() || source->Read());
    return target;
}

void KQxPropertySet::CopyFrom(KQxPropertySet* source, bool withOverride)
{
    if (!source)
        return;
    MakePropertiesAvailable();
    for (const KQxProperty* property : source->AllProperties())
    {
        // Volatile values are read anew on each request, so copying them would serve nothing. Sets
        // with custom properties match by name, the others by id.
        if (!property->Volatile())
            CopyPropertyFrom(property, CanCreateCustomProperties(), withOverride);
    }
    m_read = m_read || source->m_read;
}

bool KQxPropertySet::SortByName(size_t start)
{
    if (!CanCreateCustomProperties())
        return false;
    std::vector<KQxProperty*> order = RawProperties();
    // A start beyond the end leaves nothing to sort. With start 1, the names "b", "C", "a" become
    // "b", "a", "C"; equal names keep their order.
    const auto sorted = std::span(order).subspan(std::min(start, order.size()));
    std::ranges::stable_sort(sorted, HNx::NoCaseLess(),
                             [](const KQxProperty* property) -> std::wstring_view { return property->Name(); });
    RenewStoredOrder(order);
    return true;
}

bool KQxPropertySet::Reorder(std::wstring_view internalName, std::wstring_view reference, bool after, size_t start)
{
    if (!CanCreateCustomProperties() || internalName.empty())
        return false;
    KQxProperty* moved = RawProperty(internalName);
    KQxProperty* anchor = RawProperty(reference);
    if (!moved || !anchor)
        return false;

    std::vector<KQxProperty*> order = RawProperties();
    // The moved property is taken out before the position is sought, so the position counts
    // without it. Moving A after C in A, B, C, D leaves B, C, D, gives position 2 and ends as B,
    // C, A, D. When a property is its own anchor it is no longer there to be found, hence the end.
    std::erase(order, moved);
    const auto position = anchor == moved ? order.end() : std::ranges::find(order, anchor) + (after ? 1 : 0);
    // Refuses a target among the first `start` properties before anything has been changed.
    if (static_cast<size_t>(position - order.begin()) < start)
        return false;
    order.insert(position, moved);
    RenewStoredOrder(order);
    return true;
}

void KQxPropertySet::RenewStoredOrder(const std::vector<KQxProperty*>& order)
{
    // Every property is about to be replaced, so one new index is cheaper than keeping this one in step.
    m_properties.Invalidate();
    for (KQxProperty* property : order)
    {
        if (property->Volatile())
            continue;
        // Id 0 asks NewId for a higher id each time: ids 5, 3, 4 in the wanted order become 6, 7,
        // 8. The copy must come before Remove, which may destroy its source. Pointers that callers
        // hold to the old properties do not follow the copies.
        AppendCopy(*property, 0, true);
        Remove(property);
    }
}

void KQxPropertySet::Remove(KQxProperty* property)
{
    // Another set's property is ignored, since its list and ids belong to that set.
    if (!property || property->PropertySet() != this)
        return;
    // The name and revision type are fetched now because Destroy below may end the property's
    // life.
    const std::wstring internalName = property->InternalName();
    const KQxPropertyType* revisionType =
        property->PropertyType()->Revisable() ? m_typeSet->RevisionPropertyType() : nullptr;

    // A property that is Created may be in storage all the same, as after a write that was not followed by a cleaning.
    if (property->IsStateCreated() && !property->ReallyRead())
        m_properties.Destroy(property);
    else
        property->SetStateDeleted();
    SetStateModified();
    // Removing a revisable property counts as a revision, so the set's revision GUID is renewed as
    // well.
    if (revisionType)
        FindPropertyAndUpdateGuidWithIt(revisionType);
    OnPropertyRemoved(internalName);
}

void KQxPropertySet::OnPropertyAdded(const KQxProperty* property)
{
    m_manager->OnPropertyAdded(property);
}

void KQxPropertySet::OnPropertyChanged(const KQxProperty* property, bool typeChanged)
{
    m_manager->OnPropertyChanged(property, typeChanged);
}

void KQxPropertySet::OnPropertyRemoved(const std::wstring& internalName)
{
    // Passes the set's id and the name instead of a pointer, as the property may already be
    // destroyed.
    m_manager->OnPropertyRemoved(FmTid(), internalName);
}
