#pragma once

#include "platform/database/DMeRef.h"
#include "platform/interfaces/IFxInterface.h"

class KQxObjectStyleRef;
class KQxStylesStandard;

inline constexpr HNxGUID HNxGuidForIFxStandardUtil("C58E2B17-3A6D-4F90-B1E4-7D09A3C6F203");

/// A document's standards. It is found in the interface set of the document's database.
class KQ_API IFxStandardUtil : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxStandardUtil;

    /// The standard for a style assignment that is being made without one; may be null.
    virtual DMeRef<KQxStylesStandard> GetDefaultStandard(const KQxObjectStyleRef& assignment) const = 0;
};
