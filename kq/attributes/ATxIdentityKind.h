#pragma once

#include "kq/currency/KQxObject.h"

/// The two kinds of host identity that attributes tell from the rest.
namespace ATxIdentityKind
{

/// An object of the host's model that has a name of its own.
inline constexpr auto kModelObject = static_cast<KQxObject::EMajorType>(2);

/// An object, such as a face, whose key has meaning only in a naming context.
inline constexpr auto kContextObject = static_cast<KQxObject::EMajorType>(3);

} // namespace ATxIdentityKind

inline bool NeedsNamingContext(const KQxObject& object)
{
    return object.MajorType() == ATxIdentityKind::kContextObject;
}
