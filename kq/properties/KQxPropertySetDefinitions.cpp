#include "kq/properties/KQxPropertySetDefinitions.h"

#include "kq/properties/KQxPropertyIds.h"
#include "platform/util/Messages.h"

#include <span>

namespace
{

struct Row
{
    PROPID id;
    HNxStringResource displayName;
    const wchar_t* internalName;
};

constexpr Row kSummaryRows[] = {
    {2, 0x602F023A, L"Title"},    {3, 0x602F023C, L"Subject"},  {4, 0x602F023E, L"Author"},
    {5, 0x602F0240, L"Keywords"}, {6, 0x602F0242, L"Comments"}, {9, 0x602F0246, L"Revision Number"},
};

constexpr Row kDocumentSummaryRows[] = {
    {2, 0x602F0258, L"Category"},
    {14, 0x602F025A, L"Manager"},
    {15, 0x602F025C, L"Company"},
};

constexpr Row kDesignTrackingRows[] = {
    {4, 0x602F0292, L"Creation Date"},
    {5, 0x602F026C, L"Part Number"},
    {7, 0x602F026E, L"Project"},
    {9, 0x602F0270, L"Cost Center"},
    {10, 0x602F0272, L"Checked By"},
    {11, 0x602F0294, L"Checked By Date"},
    {12, 0x602F0274, L"Eng. Approved By"},
    {13, 0x602F0296, L"Eng. Approved Date"},
    {17, 0x602F028E, L"Status"},
    {23, 0x602F027A, L"Web Link"},
    {29, 0x602F027C, L"Description"},
    {30, 0x602F027E, L"Vendor"},
    {34, 0x602F0276, L"Mfg. Approved By"},
    {35, 0x602F0298, L"Mfg. Approved Date"},
    {36, 0x602F02A4, L"Estimated Cost"},
    {40, 0x602F028C, L"Design State"},
    {41, 0x602F0286, L"Designer"},
    {42, 0x602F0288, L"Engineer"},
    {43, 0x602F028A, L"Authority"},
    {55, 0x602F02D1, L"Stock Number"},
    {67, 0x602F0354, L"Last Updated With"},
    {74, 0x602F0362, L"Tavro Category"},
};

constexpr Row kDetailsRows[] = {
    {5, 0x602F02B2, L"Checked Out By"}, {6, 0x602F02BC, L"Checked Out"},        {7, 0x602F02B4, L"Checked In By"},
    {8, 0x602F036A, L"Checked In"},     {9, 0x602F02C2, L"Checkout Workgroup"}, {11, 0x602F02C4, L"Checkout Workspace"},
    {13, 0x602F02C8, L"Next Version"},  {14, 0x602F02CA, L"Current Version"},   {15, 0x602F02CC, L"Previous Version"},
};

constexpr Row kPhysicalRows[] = {
    {20, 0x602F0278, L"Material"}, {61, 0x602F0347, L"Density"}, {58, 0x602F0341, L"Mass"},
    {59, 0x602F0343, L"Area"},     {60, 0x602F0345, L"Volume"},
};

constexpr Row kPrivateModelRows[] = {
    {11, 0x602F02F2, L"Mass Units"},
};

size_t Append(std::vector<KQxPropertyData>& properties, const GUID& fmtid, std::span<const Row> rows)
{
    for (const Row& row : rows)
        properties.push_back({fmtid, row.id, HNxUtil::LoadHNxMessage(row.displayName), row.internalName});
    return rows.size();
}

} // namespace

namespace KQxPropertySetDefinitions
{

size_t GetSummaryPropertySet(std::vector<KQxPropertyData>& properties)
{
    return Append(properties, KQP::kSummary, kSummaryRows);
}

size_t GetDocumentSummaryPropertySet(std::vector<KQxPropertyData>& properties)
{
    return Append(properties, KQP::kDocumentSummary, kDocumentSummaryRows);
}

size_t GetDesignTrackingPropertySet(std::vector<KQxPropertyData>& properties)
{
    return Append(properties, KQP::kDesignTracking, kDesignTrackingRows);
}

size_t GetDesignTrackingPhysicalPropertySet(std::vector<KQxPropertyData>& properties)
{
    return Append(properties, KQP::kDesignTracking, kPhysicalRows);
}

size_t GetDesignTrackingDetailsPropertySet(std::vector<KQxPropertyData>& properties)
{
    return Append(properties, KQP::kDesignTrackingControl, kDetailsRows);
}

size_t GetPrivateModelPropertySet(std::vector<KQxPropertyData>& properties)
{
    return Append(properties, KQP::kPrivateModel, kPrivateModelRows);
}

size_t GetStandardNexadoc(std::vector<KQxPropertyData>& properties, EStandardPropertyTypeEnum selector)
{
    using enum EStandardPropertyTypeEnum;
    const bool all = selector == kAll;
    const bool general = all || selector == kGeneral;

    if (general || selector == kSummary)
        GetSummaryPropertySet(properties);
    if (general || selector == kDocumentSummary)
        GetDocumentSummaryPropertySet(properties);
    if (general || selector == kDesignTracking)
        GetDesignTrackingPropertySet(properties);
    if (general || selector == kPhysical)
        GetDesignTrackingPhysicalPropertySet(properties);
    if (all || selector == kDetails)
        GetDesignTrackingDetailsPropertySet(properties);
    if (all || selector == kPrivateModel)
        GetPrivateModelPropertySet(properties);
    return properties.size();
}

} // namespace KQxPropertySetDefinitions
