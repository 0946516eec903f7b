#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <string>

class FWxStyle;

inline constexpr HNxGUID HNxGuidForIFxStylesDocSupport("7A41C2E0-5B93-4D17-8C60-E92F13B4D503");

/// Found in the interface set of the segment that holds a document's styles manager.
class KQ_API IFxStylesDocSupport : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxStylesDocSupport;

    /// Whether the document style may be copied to the style library. The host may give a reason for refusing.
    virtual bool CanHarvestStyle(const FWxStyle& style, std::wstring& reason) const = 0;
};
