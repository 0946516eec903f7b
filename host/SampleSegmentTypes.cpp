#include "host/SampleSegmentTypes.h"

#include "kq/styles/FWxStyle.h"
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
            {KQxOrphanStylesMigrator::kStep, L"Delete or re-attach styles without a collection",
             KQxOrphanStylesMigrator::kName, _GetMeta<FWxStyle>()},
        });
    return type;
}

const DMeSegmentType& ModelSegmentType()
{
    static const SampleSegmentType type(
        L"SampleModelSegment", {
                                   {KQxBadStylesInDCSegmentMigrator::kStep, L"Delete styles that lie in the model",
                                    KQxBadStylesInDCSegmentMigrator::kName, _GetMeta<FWxStyle>()},
                               });
    return type;
}
