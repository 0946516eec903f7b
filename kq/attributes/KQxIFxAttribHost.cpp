#include "kq/attributes/KQxIFxAttribHost.h"

#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxProxyMgr.h"
#include "platform/database/DMeSegmentType.h"
#include "platform/os/Process.h"

namespace
{

constexpr uint16_t kSegmentVersion = 3;

class ATxAttribHostFactory final : public KQxAttribHostFactory
{
public:
    ATxAttribHost* Create(DMeSegment* segment, DMeDatabase* database, IUnknown* namingService) override
    {
        try
        {
            return new (segment) ATxAttribHost(database, namingService);
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
    }
};

/// Leaves out what removed and transient proxies and sets have held, which would otherwise stay in the file for ever.
std::vector<DMeVMeta*> ObjectsInUse(const DMeSegment& segment)
{
    ATxProxyMgr* root = segment.GetRoot().As<ATxProxyMgr>().GetTarget();
    if (!root)
        return segment.Objects();

    std::vector<DMeVMeta*> objects{root};
    const auto keep = [&](DMeVMeta* object) {
        return object && !object->IsTransient() && objects.emplace_back(object);
    };
    for (ATxProxy* proxy : root->Proxies())
    {
        if (!keep(proxy))
            continue;
        for (ATxAttributeSet* set : proxy->GetAttributeSets())
        {
            if (keep(set))
                objects.insert(objects.end(), set->GetAttributes().begin(), set->GetAttributes().end());
        }
    }
    return objects;
}

} // namespace

KQxAttribHostFactory* KQxIFxAttribHost::CreateAttribHostFactory()
{
    static ATxAttribHostFactory factory;
    return &factory;
}

const std::wstring& KQxIFxAttribHost::GetSegmentName()
{
    static const std::wstring name = L"KQAttributeSegment";
    return name;
}

DMeSegmentType* KQxIFxAttribHost::AttribSegType()
{
    static DMeSegmentType type(GetSegmentName(), kSegmentVersion, ObjectsInUse);
    if (!type.IsCompleted() && !HNxUtil::IsTessaro())
    {
        type.AddMigrationStep({.number = 1,
                               .description = L"Delete Assembly Mirror I attributes",
                               .migratorName = L"CMxAsMrAttributesMigrator",
                               .author = L"kq"});
    }
    type.MarkCompleted();
    return &type;
}
