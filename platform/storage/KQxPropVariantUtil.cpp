#include "platform/storage/KQxPropVariantUtil.h"

#include "platform/com/SafeArray.h"

void KQxPropVariantUtil::MergePropVariants(PROPVARIANT* merged, const PROPVARIANT& overriding,
                                           const PROPVARIANT& original)
{
    auto* pair = new SAFEARRAY{VT_VARIANT, {{2, 0}}, {ScopedVariant(overriding), ScopedVariant(original)}};
    *merged = ScopedVariant::FromArray(pair).Detach();
}

bool KQxPropVariantUtil::SplitPropVariants(const PROPVARIANT& stored, PROPVARIANT* overriding, PROPVARIANT* original)
{
    if (stored.vt != (VT_ARRAY | VT_VARIANT) || !stored.parray || stored.parray->elements.size() != 2)
        return false;
    PropVariantCopy(overriding, &stored.parray->elements[0]);
    PropVariantCopy(original, &stored.parray->elements[1]);
    return true;
}
