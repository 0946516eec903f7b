/*
 * Stores line patterns as plain numbers in XML attributes, and answers questions about layers from
 * a set of pairs of layer and need. The pattern functions ignore the databases and layer styles
 * that they are given, while the layer queries depend on what Keep has recorded earlier.
 */
#include "host/styles/SampleLayerServices.h"

#include "kq/stylekinds/KQxLineStyleEnum.h"
#include "platform/xml/KQxXmlElement.h"

void SampleLineTypeUtil::WriteLinePattern(KQxXmlElement& element, uint32_t pattern, const DMeDatabase*,
                                          std::wstring_view attributeName) const
{
    element[attributeName] = pattern;
}

uint32_t SampleLineTypeUtil::ReadLinePattern(const KQxXmlElement& element, DMeDatabase*,
                                             std::wstring_view attributeName)
{
    // Existence is tested apart from the value, so an attribute that holds 0 is returned as 0 and
    // does not fall back to the continuous line.
    const auto attribute = element[attributeName];
    return attribute.exists() ? attribute.as_uint() : KQxLineStyleEnum::kContinuous;
}

bool SampleLineTypeUtil::IsSameLinePattern(uint32_t pattern, const DMeDatabase*, uint32_t otherPattern,
                                           const DMeDatabase*) const
{
    return pattern == otherPattern;
}

void SampleLineTypeUtil::CopyLinePattern(uint32_t sourcePattern, uint32_t& destinationPattern, const KQxLayerStyle&,
                                         const KQxLayerStyle&)
{
    destinationPattern = sourcePattern;
}

bool SampleDrawingExchange::IsLayerReserved(const DMeRef<KQxLayerStyle>& layer) const
{
    // Layer and need are looked up as one pair: a layer kept just for export mapping answers false
    // here. It can be kept for several needs, and keeping it twice for one need changes nothing.
    return m_needs.contains({layer, Need::kReserved});
}

bool SampleDrawingExchange::IsLayerUsedByImportedData(const DMeRef<KQxLayerStyle>& layer) const
{
    return m_needs.contains({layer, Need::kImportedData});
}

bool SampleDrawingExchange::IsLayerMappedForExport(const DMeRef<KQxLayerStyle>& layer) const
{
    return m_needs.contains({layer, Need::kExportMapping});
}
