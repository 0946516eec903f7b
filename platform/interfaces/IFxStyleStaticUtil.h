#pragma once

#include "platform/database/DMeRef.h"
#include "platform/interfaces/IFxInterface.h"

#include <string>

class FWxStyle;

inline constexpr HNxGUID HNxGuidForIFxStyleStaticUtil("7A41C2E0-5B93-4D17-8C60-E92F13B4D507");

/// The host's rules about styles that hold for every document.
class KQ_API IFxStyleStaticUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxStyleStaticUtil;

    /// A clone that uses the source style goes where a style of that name exists already.
    /// @return the style that stands for the source there; null has the source cloned.
    virtual DMeRef<FWxStyle> ChooseStyleForClone(const DMeRef<FWxStyle>& source,
                                                 const DMeRef<FWxStyle>& existing) const = 0;

    /// The internal name of the collection whose styles suit a kind of object; empty when it takes no style.
    virtual std::string GetObjectStyleCollectionName(const std::string& objectKind) const = 0;
};
