#include "kq/attributes/KQxIFxAttribHost.h"

#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxProxyMgr.h"
#include "platform/database/DMeSegmentType.h"
#include "platform/os/HostModes.h"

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

/// Lists the object, unless it is transient, and then what its own list holds.
void Collect(DMeVMeta* object, std::vector<DMeVMeta*>& objects)
{
    if (!object || object->IsTransient())
        return;
    objects.push_back(object);
    if (const auto* set = dynamic_cast<const ATxAttributeSet*>(object))
    {
        objects.insert(objects.end(), set->GetAttributes().begin(), set->GetAttributes().end());
    }
    else if (const auto* proxy = dynamic_cast<const ATxProxy*>(object))
    {
        for (ATxAttributeSet* entry : proxy->GetAttributeSets())
            Collect(entry, objects);
    }
    else if (const auto* manager = dynamic_cast<const ATxProxyMgr*>(object))
    {
        for (ATxProxy* entry : manager->Proxies())
            Collect(entry, objects);
    }
}

/// Leaves out what removed and transient proxies and sets have held, which would otherwise stay in the file for ever.
/// An object that has never stood in a list is the root, or is the host's to keep.
std::vector<DMeVMeta*> ObjectsInUse(const DMeSegment& segment)
{
    std::vector<DMeVMeta*> objects;
    for (DMeVMeta* object : segment.Objects())
    {
        if (const auto* entry = dynamic_cast<const KQxListEntry*>(object); !entry || !entry->IsClaimed())
            Collect(object, objects);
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
