#pragma once

#include "platform/database/DMeRef.h"
#include "platform/interfaces/IFxInterface.h"

class FWxStyle;
class PLxLineStyle;

inline constexpr HNxGUID HNxGuidForIFxObjectStyleSupport("7A41C2E0-5B93-4D17-8C60-E92F13B4D504");

/// Lets the host keep a document's objects in step with their styles. It is found in the interface set of the
/// document's database.
class KQ_API IFxObjectStyleSupport : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxObjectStyleSupport;

    /// A document style is about to take the content of a library style.
    /// @return whether AfterStyleAssignment is wanted.
    virtual bool BeforeStyleAssignment(FWxStyle& documentStyle, const FWxStyle& libraryStyle) = 0;
    virtual void AfterStyleAssignment(FWxStyle& documentStyle) = 0;

    /// An import has made or overwritten the style. The library passes no options.
    virtual void StyleImported(const DMeRef<FWxStyle>& style, uint32_t options) = 0;
    virtual void ImportFinished(const DMeRef<FWxStyle>& lastStyle) = 0;

    virtual void BuildLineStyle(PLxLineStyle& lineStyle, double thickness, uint32_t linePattern, double lineTypeScale,
                                bool scaleByLineWeight) const = 0;
};
