#include "kq/properties/KQxPropertyUtil.h"

#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyTemporaryChange.h"
#include "platform/util/HNxPath.h"
#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

struct HostNumber
{
    uint32_t info;
    GUID fmtid;
    PROPID id;
    VARTYPE wireType;
};

constexpr GUID kNoSet;

constexpr HostNumber kHostNumbers[] = {
    {21, KQP::kDesignTracking, 21, VT_CLSID},    // Part Property Revision Id
    {2, KQP::kSummary, 2, VT_LPSTR},             // Title
    {24, KQP::kSummary, 3, VT_LPSTR},            // Subject
    {3, KQP::kSummary, 4, VT_LPSTR},             // Author
    {8, KQP::kSummary, 9, VT_LPSTR},             // Revision Number
    {26, KQP::kSummary, 5, VT_LPSTR},            // Keywords
    {27, KQP::kSummary, 6, VT_LPSTR},            // Comments
    {14, KQP::kSummary, 17, VT_CF},              // Thumbnail
    {22, KQP::kDocumentSummary, 2, VT_LPSTR},    // Category
    {25, KQP::kDocumentSummary, 14, VT_LPSTR},   // Manager
    {6, KQP::kDocumentSummary, 15, VT_LPSTR},    // Company
    {4, KQP::kDesignTracking, 4, VT_FILETIME},   // Creation Time
    {5, KQP::kDesignTracking, 5, VT_LPSTR},      // Part Number
    {55, KQP::kDesignTracking, 55, VT_LPSTR},    // Stock Number
    {7, KQP::kDesignTracking, 7, VT_LPSTR},      // Project
    {9, KQP::kDesignTracking, 9, VT_LPSTR},      // Cost Center
    {10, KQP::kDesignTracking, 10, VT_LPSTR},    // Checked By
    {11, KQP::kDesignTracking, 11, VT_FILETIME}, // Date Checked
    {12, KQP::kDesignTracking, 12, VT_LPSTR},    // Engr Approved By
    {13, KQP::kDesignTracking, 13, VT_FILETIME}, // Engr Date Approved
    {17, KQP::kDesignTracking, 17, VT_LPSTR},    // User Status
    {20, KQP::kDesignTracking, 20, VT_LPSTR},    // Material
    {23, KQP::kDesignTracking, 23, VT_LPSTR},    // Catalog Web Link
    {28, KQP::kDesignTracking, 28, VT_CF},       // Part Icon
    {29, KQP::kDesignTracking, 29, VT_LPSTR},    // Description
    {30, KQP::kDesignTracking, 30, VT_LPSTR},    // Vendor
    {31, KQP::kDesignTracking, 31, VT_CLSID},    // Document SubType
    {32, KQP::kDesignTracking, 32, VT_LPSTR},    // Document SubType Name
    {33, KQP::kDesignTracking, 33, VT_FILETIME}, // Proxy Refresh Date
    {34, KQP::kDesignTracking, 34, VT_LPSTR},    // Mfg Approved By
    {35, KQP::kDesignTracking, 35, VT_FILETIME}, // Mfg Date Approved
    {36, KQP::kDesignTracking, 36, VT_CY},       // Cost
    {37, KQP::kDesignTracking, 37, VT_LPSTR},    // Standard
    {40, KQP::kDesignTracking, 40, VT_I2},       // Design Status
    {41, KQP::kDesignTracking, 41, VT_LPSTR},    // Designer
    {42, KQP::kDesignTracking, 42, VT_LPSTR},    // Engineer
    {43, KQP::kDesignTracking, 43, VT_LPSTR},    // Authority
    {44, KQP::kDesignTracking, 44, VT_BOOL},     // Parameterized Template
    {45, KQP::kDesignTracking, 45, VT_CLSID},    // Template Row
    {46, kNoSet, 46, VT_LPSTR},
    {57, KQP::kDesignTracking, 57, VT_LPSTR}, // Weld Material
    {58, KQP::kDesignTracking, 58, VT_R4},    // Mass
    {59, KQP::kDesignTracking, 59, VT_R4},    // SurfaceArea
    {60, KQP::kDesignTracking, 60, VT_R4},    // Volume
    {61, KQP::kDesignTracking, 61, VT_R4},    // Density
    {62, KQP::kDesignTracking, 62, VT_I4},    // Valid MassProps
    {72, KQP::kDesignTracking, 72, VT_LPSTR}, // Appearance
    {74, KQP::kDesignTracking, 74, VT_I4},    // Tavro Category
};

constexpr std::pair<GUID, PROPID> kKeptByMembers[] = {
    {KQP::kDesignTracking, KQP::kFlatPatternWidth},
    {KQP::kDesignTracking, KQP::kFlatPatternLength},
    {KQP::kDesignTracking, KQP::kFlatPatternArea},
    {KQP::kDesignTracking, KQP::kSheetMetalWidth},
    {KQP::kDesignTracking, KQP::kSheetMetalLength},
    {KQP::kDesignTracking, KQP::kSheetMetalArea},
    {KQP::kSummary, KQP::kThumbnail},
};

template <class T>
void Answer(T* result, const std::type_identity_t<T>& value)
{
    if (result)
        *result = value;
}

void CopySharedValues(KQxPropertyManager& member, KQxPropertyManager& master)
{
    KQxPropertyTemporaryChangeSet kept;
    for (const auto& [fmtid, id] : kKeptByMembers)
        kept.Cache(new KQxPropertyTemporaryChange(member.Property(fmtid, id), false));
    member.SyncOriginValueFrom(&master);
}

} // namespace

namespace KQxPropertyUtil
{

bool GetDTPropInfo(uint32_t info, GUID* fmtid, PROPID* id, int32_t* wireType)
{
    const HostNumber* row = HNx::FindRow(kHostNumbers, info, &HostNumber::info);
    if (!row)
        return false;
    if (row->fmtid != kNoSet)
        Answer(fmtid, row->fmtid);
    Answer(id, row->id);
    Answer(wireType, row->wireType);
    return true;
}

bool FindDTPropByInfo(const GUID& fmtid, PROPID id, uint32_t* info)
{
    const HostNumber* row = std::ranges::find_if(
        kHostNumbers, [&](const HostNumber& candidate) { return candidate.fmtid == fmtid && candidate.id == id; });
    if (row == std::end(kHostNumbers))
        return false;
    Answer(info, row->info);
    return true;
}

int32_t GenerateTableDrivenPropertyValue(bool first, bool second, bool third)
{
    return (first ? 1 : 0) | (second ? 2 : 0) | (third ? 4 : 0);
}

void ParseTableDrivenPropertyValue(int32_t value, bool* first, bool* second, bool* third)
{
    Answer(first, (value & 1) != 0);
    Answer(second, (value & 2) != 0);
    Answer(third, (value & 4) != 0);
}

bool SyncProperties(KQxPropertyManager* member, KQxPropertyManager* master)
{
    GUID masterRevision;
    if (!member || !master || member == master || !master->GetPartRevIdAndExternalRevId(masterRevision))
        return false;
    KQxProperty* cache = member->MasterRevisionIdCacheProperty();
    GUID syncedRevision;
    if (!cache || !cache->GetRawDataClsid(syncedRevision) || syncedRevision == masterRevision)
        return false;

    CopySharedValues(*member, *master);
    const KQxPropertySuspendValueChangeNotify quiet(cache);
    cache->SetRawDataClsid(masterRevision);
    return true;
}

std::wstring MasterPathOfMemberPath(std::wstring_view name, bool& notMember)
{
    const HNxPath path(name);
    notMember = !path.IsKindOf(HNxPath::Kind::kMember);
    return notMember ? std::wstring(name) : path.FilePath();
}

} // namespace KQxPropertyUtil
