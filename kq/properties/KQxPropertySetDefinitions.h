#pragma once

#include "platform/storage/PropertyIds.h"

#include <string>
#include <vector>

struct KQxPropertyData
{
    GUID fmtid;
    PROPID id = 0;
    std::wstring displayName;
    std::wstring internalName; ///< That of these lists, which is not always the registry's.
};

/// The standard properties, grouped as a host shows them.
namespace KQxPropertySetDefinitions
{

enum class EStandardPropertyTypeEnum : int32_t
{
    kSummary = 1,
    kDocumentSummary = 2,
    kDesignTracking = 3,
    kPhysical = 4,
    kDetails = 5,
    kPrivateModel = 6,
    kGeneral = 7, ///< The first four groups.
    kAll = 8
};

/// Each appends its group and answers the number appended.
/// @{
KQ_API size_t GetSummaryPropertySet(std::vector<KQxPropertyData>& properties);
KQ_API size_t GetDocumentSummaryPropertySet(std::vector<KQxPropertyData>& properties);
KQ_API size_t GetDesignTrackingPropertySet(std::vector<KQxPropertyData>& properties);
KQ_API size_t GetDesignTrackingPhysicalPropertySet(std::vector<KQxPropertyData>& properties);
KQ_API size_t GetDesignTrackingDetailsPropertySet(std::vector<KQxPropertyData>& properties);
KQ_API size_t GetPrivateModelPropertySet(std::vector<KQxPropertyData>& properties);
/// @}

/// Appends the selected groups. Unlike the others it answers the size of the vector afterwards.
KQ_API size_t GetStandardNexadoc(std::vector<KQxPropertyData>& properties, EStandardPropertyTypeEnum selector);

} // namespace KQxPropertySetDefinitions
