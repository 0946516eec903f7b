/*
 * Gives names to the format ids of the property sets and to property ids within them. A property
 * id means something only together with its set: 4 is kCreationTime in design tracking but
 * kLibrary in the content library.
 */
#pragma once

#include "platform/storage/DMePropertyMgr.h"

/// The predefined sets, and those of their properties that the library itself works with.
namespace KQP
{

inline constexpr GUID kSummary = DMePropertyMgr::SummaryInformationFMTID();
inline constexpr GUID kDocumentSummary = DMePropertyMgr::DocumentSummaryInformationFMTID();
inline constexpr GUID kDesignTracking = DMePropertyMgr::DesignTrackingPropertiesFMTID();
inline constexpr GUID kDesignTrackingControl = DMePropertyMgr::DesignTrackingControlFMTID();
inline constexpr GUID kPrivateModel = DMePropertyMgr::PrivateModelInformationFMTID();
inline constexpr GUID kUserDefined = DMePropertyMgr::UserDefinedPropertiesFMTID();
inline constexpr GUID kContentLibrary = DMePropertyMgr::ContentLibraryPropertiesFMTID();
inline constexpr GUID kSheetFormats = DMePropertyMgr::DrawingSheetFormatsPropertiesFMTID();

inline constexpr PROPID kSetName = PID_SET_NAME;

// The enums are unscoped and based on PROPID, so that their values pass directly as property ids
// and choose the lookups by id, not those by name.
enum SummaryId : PROPID
{
    kTitle = 2,
    kThumbnail = 17
};

enum DesignTrackingId : PROPID
{
    kCreationTime = 4,
    kPartNumber = 5,
    kPartRevisionId = 21,
    kPartIcon = 28,
    kCost = 36,
    kDesignStatus = 40,
    kExternalRevisionId = 46,
    kSizeDesignation = 52,
    kDomainCategories = 53,
    kUserCategories = 54,
    kCategories = 56,
    kMass = 58,
    kSurfaceArea = 59,
    kVolume = 60,
    kDensity = 61,
    kValidMassProps = 62,
    kFlatPatternWidth = 63,
    kFlatPatternLength = 64,
    kFlatPatternArea = 65,
    kSheetMetalWidth = 68,
    kSheetMetalLength = 69,
    kSheetMetalArea = 70
};

enum PrivateModelId : PROPID
{
    kMasterRevisionCache = 18
};

// All the enumerators share one namespace, so a name can be used only once. That is why the size
// designation is kSizeDesignation (52) in design tracking and kLibrarySizeDesignation (12) here.
enum ContentLibraryId : PROPID
{
    kLibraryLocation = 2,
    kLibrary = 4,
    kSubLibrary = 5,
    kFamily = 6,
    kMember = 7,
    kLibraryId = 10,
    kAuthoringTool = 11,
    kLibrarySizeDesignation = 12,
    kLibraryDomainCategories = 13,
    kSchemaRevision = 14,
    kLibraryUserCategories = 15,
    kMoniker = 16,
    kFamilyFolder = 19
};

} // namespace KQP
