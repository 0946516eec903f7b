#include "kq/properties/KQxProperty.h"

#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertySet.h"

KQxProperty::KQxProperty(const KQxPropertyType* type, KQxPropertySet* set)
    : m_original(type->PropertyValueType()), m_type(type), m_set(set)
{
    SetStateCreated();
}

KQxProperty::KQxProperty(std::unique_ptr<KQxPropertyType> type, KQxPropertySet* set) : KQxProperty(type.get(), set)
{
    m_ownedType = std::move(type);
}

KQxProperty::~KQxProperty() = default;

void KQxProperty::UpdateListing()
{
    if (std::exchange(m_isListedAsDeleted, IsStateDeleted()) == IsStateDeleted())
        return;
    if (IsStateDeleted())
        m_set->m_properties.Withdraw(this);
    else
        m_set->m_properties.Invalidate();
}

void KQxProperty::OnStateChange()
{
    UpdateListing();
    if (!IsStateClean())
        m_set->SetStateModified();
}

KQxPropertyManager* KQxProperty::PropertyManager() const
{
    return m_set->PropertyManager();
}

bool KQxProperty::Matches(const GUID& fmtid, PROPID id) const
{
    return m_set->FmTid() == fmtid && PropID() == id;
}

void KQxProperty::InternalName(std::wstring name)
{
    if (m_ownedType)
        m_ownedType->InternalName(std::move(name));
    NameChanged();
}

void KQxProperty::Name(std::wstring name)
{
    if (m_ownedType)
        m_ownedType->Name(std::move(name));
    NameChanged();
}

void KQxProperty::NameChanged()
{
    // The next write stores the value along with the name.
    PrepareToWrite();
    m_set->m_properties.Invalidate();
    SetStateModified();
    OnPropertyChanged(false);
}

bool KQxProperty::HasOverride() const
{
    ReadNonCachedData();
    return m_override.HasKind();
}

bool KQxProperty::IsNull() const
{
    ReadNonCachedData();
    return HoldsNull();
}

bool KQxProperty::IsOverrideNull() const
{
    ReadNonCachedData();
    return m_override.IsNull();
}

bool KQxProperty::HoldsNull() const
{
    return m_original.IsNull() && (!m_override.HasKind() || m_override.IsNull());
}

bool KQxProperty::IsEqual(const KQxProperty* other) const
{
    if (!other || OwnedPropertyType() != other->OwnedPropertyType())
        return false;
    if (OwnedPropertyType() && (Name() != other->Name() || InternalName() != other->InternalName()))
        return false;
    return Current(kOriginal).IsEqual(other->Current(kOriginal)) &&
           Selected(kOverride).IsEqual(other->Selected(kOverride));
}

bool KQxProperty::IsWrappedProperty() const
{
    return m_set->IsWrappedSet();
}

KQxProperty* KQxProperty::FindRemoteProperty() const
{
    return CounterpartIn(m_set->FindRemoteSet());
}

KQxProperty* KQxProperty::FindWrappedProperty() const
{
    return CounterpartIn(m_set->FindWrappedSet());
}

KQxProperty* KQxProperty::CounterpartIn(KQxPropertySet* set) const
{
    if (!set)
        return nullptr;
    return set->FmTid() == KQP::kUserDefined ? set->RawProperty(InternalName()) : set->RawProperty(PropID());
}

bool KQxProperty::SelectsOverride(EProptyFlag selector) const
{
    return selector != kOriginal && PropertyValueType() != PT_Clsid;
}

const KQxPropVariant& KQxProperty::Selected(EProptyFlag selector) const
{
    return SelectsOverride(selector) ? m_override : m_original;
}

const KQxPropVariant& KQxProperty::Current(EProptyFlag selector) const
{
    ReadNonCachedData();
    return Selected(selector);
}

// A value that came in later would overwrite the new one. A volatile value comes in through the setters themselves.
void KQxProperty::PrepareToWrite()
{
    if (!Volatile())
        ReadNonCachedData();
}

VARTYPE KQxProperty::KindForWriting(EProptyFlag selector)
{
    PrepareToWrite();
    return Selected(selector).HasKind() ? Selected(selector).Kind() : m_original.Kind();
}

KQxPropVariant& KQxProperty::ForWriting(EProptyFlag selector)
{
    PrepareToWrite();
    if (!SelectsOverride(selector))
    {
        m_foreignValue.Clear();
        return m_original;
    }
    if (!m_override.HasKind())
        m_override.InitKind(m_original.Kind());
    return m_override;
}

void KQxProperty::PropVariant(const PROPVARIANT& value, EProptyFlag selector)
{
    ForWriting(selector) = value;
    ValueChanged();
}

bool KQxProperty::PropVariantCompatible(const PROPVARIANT& value, EProptyFlag selector) const
{
    return Current(selector).Compatible(value);
}

bool KQxProperty::PropVariantSupported(const PROPVARIANT& value)
{
    return KQxPropVariant::PropertyValueType(value) != PT_Unknown;
}

bool KQxProperty::ChangeType(KQxPropVariant& holder, eKQxPropertyType valueType)
{
    const bool typeChanged = holder.PropertyValueType() != valueType;
    if (typeChanged && m_ownedType)
        m_ownedType->PropertyValueType(valueType);
    holder.Init(valueType);
    return typeChanged;
}

void KQxProperty::ChangeTypeAndValue(const PROPVARIANT& value, EProptyFlag selector)
{
    const eKQxPropertyType valueType = KQxPropVariant::PropertyValueType(value);
    KQxPropVariant copy(valueType);
    copy = value;

    KQxPropVariant& holder = ForWriting(selector);
    const bool typeChanged = ChangeType(holder, valueType);
    holder = copy;
    ValueChanged(typeChanged);
}

void KQxProperty::ChangeTypeAndValue(eKQxPropertyType valueType, std::wstring_view text, EProptyFlag selector)
{
    const std::wstring copy(text);
    const bool typeChanged = ChangeType(ForWriting(selector), valueType);
    {
        // The new value type decides, although a predefined type has not taken it. These two no type takes.
        const bool isOpen = valueType == PT_Unknown || valueType == PT_Variant;
        const KQxPropertySuspendValueChangeNotify quiet(this);
        if (isOpen ? TextualSet() : KQxPropertyType::TextualSet(valueType))
            ParseValue(copy, selector);
        else
            SetPlaceholder(copy, selector);
    }
    ValueChanged(typeChanged);
}

void KQxProperty::Value(const KQxProperty* other, EProptyFlag to, EProptyFlag from)
{
    if (!other)
        return;
    if (from != kOriginal && !other->HasOverride())
        return DropOverride();

    const KQxPropVariant source = other->Current(from);
    ScopedVariant foreignValue = other->SelectsOverride(from) ? ScopedVariant() : other->m_foreignValue;
    const bool toOriginal = !SelectsOverride(to);

    KQxPropVariant& holder = ForWriting(to);
    const bool typeChanged = ChangeType(holder, source.PropertyValueType());
    holder = source;
    if (toOriginal)
        m_foreignValue = std::move(foreignValue);
    ValueChanged(typeChanged);
}

void KQxProperty::Value(const KQxProperty* other, bool withOverride)
{
    if (withOverride)
        Value(other, kOverride);
    Value(other, kOriginal);
}

void KQxProperty::Clear(EProptyFlag selector)
{
    if (selector == kOverride)
        return DropOverride();

    const eKQxPropertyType valueType = KQxPropVariant::PropertyValueType({.vt = KindForWriting(selector), .words = {}});
    ForWriting(kOriginal).Init(valueType);
    ValueChanged();
    m_markedForDelete = true;
}

void KQxProperty::Clear()
{
    Clear(kOriginal);
    DropOverride();
}

void KQxProperty::DropOverride()
{
    PrepareToWrite();
    if (!m_override.HasKind())
        return;
    m_override.InitKind(VT_EMPTY);
    ValueChanged();
}

void KQxProperty::ValueChanged(bool typeChanged)
{
    SetStateModified();
    UpdateGuid();
    OnPropertyChanged(typeChanged);
}

void KQxProperty::UpdateGuid()
{
    if (m_guidRevEnabled && PropertyManager()->RevingEnabled() && m_type->Revisable() && m_type->RevisionPropertyType())
        m_set->FindPropertyAndUpdateGuidWithIt(m_type->RevisionPropertyType());
}

void KQxProperty::OnPropertyChanged(bool typeChanged)
{
    if (m_valueChangeNotify)
        m_set->OnPropertyChanged(this, typeChanged);
}
