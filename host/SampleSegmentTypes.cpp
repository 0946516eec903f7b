#include "host/SampleSegmentTypes.h"

#include "host/styles/SampleObjectDefaults.h"
#include "kq/stylekinds/KQxObjectDefaultsMigrators.h"
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/styles/KQxStyleMigrators.h"
#include "platform/database/DMeMetaType.h"
#include "platform/database/DMeSegmentType.h"

namespace
{

class SampleSegmentType : public DMeSegmentType
{
public:
    SampleSegmentType(std::wstring name, std::initializer_list<MigrationStep> steps)
        : DMeSegmentType(std::move(name), 1)
    {
        for (const MigrationStep& step : steps)
            AddMigrationStep(step);
        MarkCompleted();
    }
};

} // namespace

const DMeSegmentType& PrimarySegmentType()
{
    static const SampleSegmentType type(
        L"SamplePrimarySegment",
        {
            {KQxRemoveObsoleteDefaultsEntryMigrator::kStep, L"Delete obsolete entries of object defaults",
             KQxRemoveObsoleteDefaultsEntryMigrator::kName, _GetMeta<KQxObjectDefaultsStyle>()},
            {KQxOrphanStylesMigrator::kStep, L"Delete or re-attach styles without a collection",
             KQxOrphanStylesMigrator::kName, _GetMeta<FWxStyle>()},
        });
    return type;
}

const DMeSegmentType& ModelSegmentType()
{
    static const SampleSegmentType type(
        L"SampleModelSegment",
        {
            {KQxBadStylesInDCSegmentMigrator::kStep, L"Delete styles that lie in the model",
             KQxBadStylesInDCSegmentMigrator::kName, _GetMeta<FWxStyle>()},
            {SampleLayerFixMigrator::kStep, L"Repair the layers of an early drawing", SampleLayerFixMigrator::kName,
             _GetMeta<KQxObjectDefaultsStyle>()},
            {KQxChangeObjectDefaultStyleEntryMigrator::kStep, L"Repair the table entries of object defaults",
             KQxChangeObjectDefaultStyleEntryMigrator::kName, _GetMeta<KQxObjectDefaultsStyle>()},
        });
    return type;
}
