#include "host/SampleSegmentTypes.h"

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
    static const SampleSegmentType type(L"SamplePrimarySegment", {});
    return type;
}

const DMeSegmentType& ModelSegmentType()
{
    static const SampleSegmentType type(L"SampleModelSegment", {});
    return type;
}
