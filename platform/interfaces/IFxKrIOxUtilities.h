#pragma once

#include "platform/database/DMeRef.h"
#include "platform/interfaces/IFxInterface.h"

class KQxLayerStyle;

inline constexpr HNxGUID HNxGuidForIFxKrIOxUtilities("C58E2B17-3A6D-4F90-B1E4-7D09A3C6F202");

/// The host's exchange of drawings with other programs. It needs layers in ways that no use count shows.
class KQ_API IFxKrIOxUtilities : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxKrIOxUtilities;

    virtual bool IsLayerReserved(const DMeRef<KQxLayerStyle>& layer) const = 0;
    virtual bool IsLayerUsedByImportedData(const DMeRef<KQxLayerStyle>& layer) const = 0;
    virtual bool IsLayerMappedForExport(const DMeRef<KQxLayerStyle>& layer) const = 0;
};
