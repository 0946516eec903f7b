#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <cstdint>
#include <string_view>

class DMeDatabase;
class KQxLayerStyle;
class KQxXmlElement;

inline constexpr HNxGUID HNxGuidForIFxLineTypeUtil("C58E2B17-3A6D-4F90-B1E4-7D09A3C6F201");

/// What a line type id means is the host's affair, and may differ from one document to the next. A null database stands
/// for the style library.
class KQ_API IFxLineTypeUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxLineTypeUtil;

    virtual void WriteLinePattern(KQxXmlElement& element, uint32_t pattern, const DMeDatabase* database,
                                  std::wstring_view attributeName) const = 0;
    virtual uint32_t ReadLinePattern(const KQxXmlElement& element, DMeDatabase* database,
                                     std::wstring_view attributeName) = 0;
    virtual bool IsSameLinePattern(uint32_t pattern, const DMeDatabase* database, uint32_t otherPattern,
                                   const DMeDatabase* otherDatabase) const = 0;

    /// Gives the id that the source layer's line type has where the destination layer lives.
    virtual void CopyLinePattern(uint32_t sourcePattern, uint32_t& destinationPattern, const KQxLayerStyle& source,
                                 const KQxLayerStyle& destination) = 0;
};
