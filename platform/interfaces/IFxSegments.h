#pragma once

#include "platform/interfaces/IFxInterface.h"

class DMeSegment;

inline constexpr HNxGUID HNxGuidForIFxSegments("7A41C2E0-5B93-4D17-8C60-E92F13B4D506");

/// Names the segments whose migrators serve a whole document. It is found in the interface sets of the database and of
/// its segments.
class KQ_API IFxSegments : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxSegments;

    /// The segment that is migrated after all others.
    virtual DMeSegment* GetLastSegment() const = 0;

    /// The segment whose migration looks after orphaned styles; null leaves each style to its own segment.
    virtual DMeSegment* GetStylesSegment() const = 0;
};
