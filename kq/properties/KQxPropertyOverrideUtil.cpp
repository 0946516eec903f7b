/*
 * Turns integers into doubles of the same number, for a bare PROPVARIANT and for a property with
 * its override.
 */
#include "kq/properties/KQxPropertyOverrideUtil.h"

#include "kq/properties/KQxProperty.h"

void KQxPropertyOverrideUtil::PropVariantIntToDouble(PROPVARIANT& value)
{
    if (value.vt == VT_I4)
        value = ScopedVariant::FromDouble(value.lVal).Detach();
}

void KQxPropertyOverrideUtil::PropertyTypeChangeIntToDouble(KQxProperty* property)
{
    if (!property || property->PropertyValueType() != PT_Integer)
        return;
    // A predefined type stays an integer one, so only the value tells that it has been converted.
    if (!property->OwnedPropertyType() && property->PropertyValueType(KQxProperty::kOriginal) == PT_Double)
        return;

    const auto convert = [property](KQxProperty::EProptyFlag selector) {
        // Stays 0 when the selected value isn't a VT_I4, which then becomes 0.0.
        int32_t number = 0;
        property->GetRawDataInt(number, selector);
        property->ChangeTypeAndValue(ScopedVariant::FromDouble(number), selector);
    };
    convert(KQxProperty::kOriginal);
    // Converted only if there is one, so that no override is made for a property without it.
    if (property->HasOverride())
        convert(KQxProperty::kOverride);
}
