#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyTypeManager.h"

#include <algorithm>
#include <deque>
#include <span>

namespace
{

enum TypeFlags : uint32_t
{
    kReadOnDemand = 0,
    kCached = 1,
    kRevisable = 2,
    kVolatile = 4
};

enum SetFlags : uint32_t
{
    kAlways = 0,
    kOnDemand = 1,
    kCaseSensitive = 2
};

// In both kinds of row the explanation is the resource after the name.

struct TypeRow
{
    PROPID id;
    const wchar_t* internalName;
    eKQxPropertyType valueType;
    uint32_t flags;
    uint32_t nameResource;
};

struct SetRow
{
    const wchar_t* internalName;
    eKQxPropertyTypeSet kind;
    GUID fmtid;
    uint32_t flags;
    uint32_t nameResource;
    std::span<const TypeRow> types;
};

constexpr TypeRow kSummaryTypes[] = {
    {2, L"Title", PT_String, kCached | kRevisable, 0x602F023A},
    {3, L"Subject", PT_String, kCached | kRevisable, 0x602F023C},
    {4, L"Author", PT_String, kCached | kRevisable, 0x602F023E},
    {5, L"Keywords", PT_String, kCached | kRevisable, 0x602F0240},
    {6, L"Comments", PT_String, kCached | kRevisable, 0x602F0242},
    {8, L"Last Saved By", PT_String, kCached | kRevisable, 0x602F0244},
    {9, L"Revision Number", PT_String, kCached | kRevisable, 0x602F0246},
    {17, L"Thumbnail", PT_ClipData, kReadOnDemand, 0x602F024A},
};

constexpr TypeRow kDocumentSummaryTypes[] = {
    {2, L"Category", PT_String, kCached | kRevisable, 0x602F0258},
    {14, L"Manager", PT_String, kCached | kRevisable, 0x602F025A},
    {15, L"Company", PT_String, kCached | kRevisable, 0x602F025C},
};

constexpr TypeRow kDesignTrackingTypes[] = {
    {4, L"Creation Time", PT_Date, kCached | kRevisable, 0x602F0292},
    {5, L"Part Number", PT_String, kCached | kRevisable, 0x602F026C},
    {7, L"Project", PT_String, kCached | kRevisable, 0x602F026E},
    {9, L"Cost Center", PT_String, kCached | kRevisable, 0x602F0270},
    {10, L"Checked By", PT_String, kCached | kRevisable, 0x602F0272},
    {11, L"Date Checked", PT_Date, kCached | kRevisable, 0x602F0294},
    {12, L"Engr Approved By", PT_String, kCached | kRevisable, 0x602F0274},
    {13, L"Engr Date Approved", PT_Date, kCached | kRevisable, 0x602F0296},
    {17, L"User Status", PT_String, kCached | kRevisable, 0x602F028E},
    {20, L"Material", PT_String, kCached | kRevisable, 0x602F0278},
    {21, L"Part Property Revision Id", PT_Clsid, kCached, 0x602F029E},
    {23, L"Catalog Web Link", PT_String, kCached | kRevisable, 0x602F027A},
    {28, L"Part Icon", PT_ClipData, kCached | kRevisable, 0x602F029C},
    {29, L"Description", PT_String, kCached | kRevisable, 0x602F027C},
    {30, L"Vendor", PT_String, kCached | kRevisable, 0x602F027E},
    {31, L"Document SubType", PT_Clsid, kCached | kRevisable, 0x602F0280},
    {32, L"Document SubType Name", PT_String, kCached | kRevisable, 0x602F0282},
    {33, L"Proxy Refresh Date", PT_Date, kCached | kRevisable, 0x602F029A},
    {34, L"Mfg Approved By", PT_String, kCached | kRevisable, 0x602F0276},
    {35, L"Mfg Date Approved", PT_Date, kCached | kRevisable, 0x602F0298},
    {36, L"Cost", PT_Currency, kCached | kRevisable, 0x602F02A4},
    {37, L"Standard", PT_String, kCached | kRevisable, 0x602F0284},
    {40, L"Design Status", PT_Integer, kCached | kRevisable, 0x602F028C},
    {41, L"Designer", PT_String, kCached | kRevisable, 0x602F0286},
    {42, L"Engineer", PT_String, kCached | kRevisable, 0x602F0288},
    {43, L"Authority", PT_String, kCached | kRevisable, 0x602F028A},
    {44, L"Parameterized Template", PT_Boolean, kCached | kRevisable, 0x602F0290},
    {45, L"Template Row", PT_Clsid, kCached | kRevisable, 0x602F02A2},
    {46, L"External Property Revision Id", PT_Clsid, kCached, 0x602F02A0},
    {47, L"Standard Revision", PT_String, kCached | kRevisable, 0x602F02A6},
    {48, L"Manufacturer", PT_String, kCached | kRevisable, 0x602F02A8},
    {49, L"Standards Organization", PT_String, kCached | kRevisable, 0x602F02AA},
    {50, L"Language", PT_String, kCached | kRevisable, 0x602F02AC},
    {51, L"Defer Updates", PT_Boolean, kCached, 0x602F02AE},
    {52, L"Size Designation", PT_String, kCached, 0x602F02B0},
    {53, L"Domain Categories", PT_String, kCached, 0x602F032B},
    {54, L"User Categories", PT_String, kCached, 0x602F032D},
    {56, L"Categories", PT_String, kCached, 0x602F033D},
    {55, L"Stock Number", PT_String, kCached | kRevisable, 0x602F02D1},
    {57, L"Weld Material", PT_String, kCached | kRevisable, 0x602F033F},
    {58, L"Mass", PT_Double, kCached | kRevisable, 0x602F0341},
    {59, L"SurfaceArea", PT_Double, kCached | kRevisable, 0x602F0343},
    {60, L"Volume", PT_Double, kCached | kRevisable, 0x602F0345},
    {61, L"Density", PT_Double, kCached | kRevisable, 0x602F0347},
    {62, L"Valid MassProps", PT_Integer, kCached | kRevisable, 0x602F034A},
    {63, L"Flat Pattern Width", PT_Double, kCached | kRevisable, 0x602F034C},
    {64, L"Flat Pattern Length", PT_Double, kCached | kRevisable, 0x602F034E},
    {65, L"Flat Pattern Area", PT_Double, kCached | kRevisable, 0x602F0350},
    {66, L"Sheet Metal Rule", PT_String, kCached | kRevisable, 0x602F0352},
    {67, L"Last Updated With", PT_String, kCached, 0x602F0354},
    {68, L"Sheet Metal Width", PT_String, kCached | kRevisable, 0x602F0356},
    {69, L"Sheet Metal Length", PT_String, kCached | kRevisable, 0x602F0358},
    {70, L"Sheet Metal Area", PT_String, kCached | kRevisable, 0x602F035A},
    {71, L"Material Identifier", PT_String, kCached | kRevisable, 0x602F035C},
    {72, L"Appearance", PT_String, kCached | kRevisable, 0x602F035E},
    {73, L"Flat Pattern Defer Update", PT_Boolean, kCached, 0x602F0360},
    {74, L"Tavro Category", PT_Integer, kCached | kRevisable, 0x602F0362},
};

constexpr TypeRow kDesignTrackingControlTypes[] = {
    {5, L"Checked Out By", PT_String, kVolatile, 0x602F02B2},
    {6, L"Checked Out Date", PT_Date, kVolatile, 0x602F02BC},
    {7, L"Last Check In By", PT_String, kVolatile, 0x602F02B4},
    {8, L"Last Check In Date", PT_Date, kVolatile, 0x602F02BE},
    {9, L"CheckOut Work Group", PT_String, kVolatile, 0x602F02C2},
    {11, L"CheckOut Work Space", PT_String, kVolatile, 0x602F02C4},
    {12, L"Check Out Version", PT_String, kVolatile, 0x602F02C6},
    {13, L"Next Version", PT_String, kVolatile, 0x602F02C8},
    {14, L"Current Version", PT_String, kVolatile, 0x602F02CA},
    {15, L"Previous Version", PT_String, kVolatile, 0x602F02CC},
    {16, L"Last Saved By", PT_String, kVolatile, 0x602F02B6},
    {17, L"Last Saved Date", PT_Date, kVolatile, 0x602F02B8},
};

constexpr TypeRow kPrivateModelTypes[] = {
    {8, L"Length Units", PT_Integer, kReadOnDemand, 0x602F02EC},
    {9, L"Angle Units", PT_Integer, kReadOnDemand, 0x602F02EE},
    {10, L"Time Units", PT_Integer, kReadOnDemand, 0x602F02F0},
    {11, L"Mass Units", PT_Integer, kReadOnDemand, 0x602F02F2},
    {12, L"Length Display Precision", PT_Integer, kReadOnDemand, 0x602F02F4},
    {13, L"Angle Display Precision", PT_Integer, kReadOnDemand, 0x602F02F6},
    {14, L"Compacted", PT_Boolean, kReadOnDemand, 0x602F02F8},
    {15, L"Available PVs", PT_String, kReadOnDemand, 0x602F02FA},
    {16, L"Part Active Color Style", PT_String, kReadOnDemand, 0x602F0356},
    {17, L"Table Driven", PT_Integer, kCached, 0x602F0364},
    {18, L"Primary Property Revision Id Cache", PT_Clsid, kCached, 0x602F0366},
};

constexpr TypeRow kContentLibraryTypes[] = {
    {3, L"Component Type", PT_Integer, kCached, 0x602F0305},
    {2, L"Library Location", PT_String, kCached, 0x602F0303},
    {4, L"Library", PT_String, kCached, 0x602F0307},
    {10, L"LibraryId", PT_String, kCached, 0x602F0315},
    {5, L"_SubLibrary", PT_String, kCached, 0x602F0309},
    {6, L"Family", PT_String, kCached, 0x602F030B},
    {17, L"FamilyId", PT_String, kCached, 0x602F033B},
    {9, L"Family Revision", PT_String, kCached, 0x602F030F},
    {18, L"Family Revision Time", PT_Date, kCached, 0x602F0339},
    {19, L"Family Folder", PT_String, kCached, 0x602F0337},
    {7, L"Member", PT_String, kCached, 0x602F030D},
    {20, L"MemberId", PT_String, kCached, 0x602F0335},
    {8, L"Member Revision", PT_String, kCached, 0x602F0317},
    {21, L"Member FileName", PT_String, kCached, 0x602F0333},
    {11, L"Authoring Tool", PT_String, kCached, 0x602F0319},
    {12, L"Size Designation", PT_String, kCached, 0x602F031B},
    {13, L"Domain Categories", PT_String, kCached, 0x602F031D},
    {14, L"_PropertySet Schema Revision", PT_String, kCached, 0x602F031F},
    {15, L"User Categories", PT_String, kCached, 0x602F0321},
    {16, L"_Moniker", PT_String, kCached, 0x602F0323},
};

using enum eKQxPropertyTypeSet;

constexpr SetRow kSets[] = {
    {L"Morvelin Summary Information", kStandard, KQP::kSummary, kAlways, 0x602F0228, kSummaryTypes},
    {L"Morvelin Document Summary Information", kStandard, KQP::kDocumentSummary, kAlways, 0x602F022A,
     kDocumentSummaryTypes},
    {L"Design Tracking Properties", kStandard, KQP::kDesignTracking, kAlways, 0x602F0222, kDesignTrackingTypes},
    {L"Design Tracking Control", kStandard, KQP::kDesignTrackingControl, kAlways, 0x602F0224,
     kDesignTrackingControlTypes},
    {L"_Private Model Information", kStandard, KQP::kPrivateModel, kAlways, 0x602F0226, kPrivateModelTypes},
    {L"Morvelin User Defined Properties", kCustom, KQP::kUserDefined, kAlways, 0x602F0220, {}},
    {L"Content Library Component Properties", kStandard, KQP::kContentLibrary, kOnDemand, 0x602F022C,
     kContentLibraryTypes},
    {L"_Morvelin Drawing Sheet Formats Properties",
     kCustom,
     KQP::kSheetFormats,
     kOnDemand | kCaseSensitive,
     0x602F022E,
     {}},
};

constexpr GUID kSetsWithPartRevision[] = {KQP::kDesignTracking, KQP::kUserDefined, KQP::kSummary,
                                          KQP::kDocumentSummary};

} // namespace

/// Owns the predefined sets and types, which the registry points to.
class KQxPredefinedPropertyTypes
{
public:
    KQxPredefinedPropertyTypes()
    {
        for (const SetRow& row : kSets)
        {
            m_sets.emplace_back(row.fmtid, row.nameResource, row.nameResource + 1, row.internalName, row.kind, nullptr,
                                row.flags & kOnDemand, true, row.flags & kCaseSensitive);
        }
        for (size_t index = 0; index < m_sets.size(); ++index)
            AddTypes(m_sets[index], kSets[index].types);
        LinkRevisions();
    }

private:
    void AddTypes(KQxPropertyTypeSet& set, std::span<const TypeRow> rows)
    {
        for (const TypeRow& row : rows)
        {
            m_types.emplace_back(row.id, row.valueType, row.nameResource, row.nameResource + 1, row.internalName, &set,
                                 row.flags & kCached, row.flags & kRevisable, row.flags & kVolatile);
        }
    }

    void LinkRevisions()
    {
        const KQxPropertyType* revision =
            KQxPropertyTypeManager::Get().PropertyType(KQP::kDesignTracking, KQP::kPartRevisionId);
        for (const GUID& fmtid : kSetsWithPartRevision)
            std::ranges::find(m_sets, fmtid, &KQxPropertyTypeSet::FmTid)->SetRevisionPropertyType(revision);
    }

    std::deque<KQxPropertyTypeSet> m_sets;
    std::deque<KQxPropertyType> m_types;
};

void RegisterPredefinedPropertyTypes()
{
    static KQxPredefinedPropertyTypes predefined;
}
