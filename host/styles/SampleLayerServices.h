#pragma once

#include "host/SampleHost.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxKrIOxUtilities.h"
#include "platform/interfaces/IFxLineTypeUtil.h"

#include <set>

/// The sample host's documents have no line types of their own, so an id means the same everywhere and files hold it as
/// a number.
class SampleLineTypeUtil : public SampleHostService, public IFxLineTypeUtil
{
public:
    void WriteLinePattern(KQxXmlElement& element, uint32_t pattern, const DMeDatabase*,
                          std::wstring_view attributeName) const override;

    /// A missing attribute gives the continuous line.
    uint32_t ReadLinePattern(const KQxXmlElement& element, DMeDatabase*, std::wstring_view attributeName) override;

    bool IsSameLinePattern(uint32_t pattern, const DMeDatabase*, uint32_t otherPattern,
                           const DMeDatabase*) const override;
    void CopyLinePattern(uint32_t sourcePattern, uint32_t& destinationPattern, const KQxLayerStyle&,
                         const KQxLayerStyle&) override;

private:
    DMeStaticInterface m_offer{kId, *this};
};

/// Remembers, until the host ends, the layers that its exchange of drawings needs.
class SampleDrawingExchange : public SampleHostService, public IFxKrIOxUtilities
{
public:
    enum class Need
    {
        kReserved,
        kImportedData,
        kExportMapping
    };

    void Keep(const DMeRef<KQxLayerStyle>& layer, Need need) { m_needs.emplace(layer, need); }

    bool IsLayerReserved(const DMeRef<KQxLayerStyle>& layer) const override;
    bool IsLayerUsedByImportedData(const DMeRef<KQxLayerStyle>& layer) const override;
    bool IsLayerMappedForExport(const DMeRef<KQxLayerStyle>& layer) const override;

private:
    std::set<std::pair<DMeRefBase, Need>> m_needs;
    DMeStaticInterface m_offer{kId, *this};
};
