#include "kq/attributes/KQxIFxAttribHost.h"

#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxProxyMgr.h"
#include "platform/database/DMeMetaType.h"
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

/// Whether the meta type is that of one of the segment's own classes, none of which derives from another.
bool IsOwnClass(const DMeMetaType* meta)
{
    return meta == _GetMeta<ATxAttribute>() || meta == _GetMeta<ATxAttributeSet>() || meta == _GetMeta<ATxProxy>() ||
           meta == _GetMeta<ATxProxyMgr>();
}

/// The object as a T; null when it is none. Nearly every object is of one of the segment's own classes, which its meta
/// type tells at once, so that only the others need a search of their bases.
template <class T>
const T* As(const DMeVMeta* object, const DMeMetaType* meta)
{
    if (meta == _GetMeta<T>())
        return static_cast<const T*>(object);
    return IsOwnClass(meta) ? nullptr : dynamic_cast<const T*>(object);
}

const KQxListEntry* ListEntryOf(const DMeVMeta* object)
{
    const DMeMetaType* meta = object->GetMeta();
    if (const auto* attribute = As<ATxAttribute>(object, meta))
        return attribute;
    if (const auto* set = As<ATxAttributeSet>(object, meta))
        return set;
    if (const auto* proxy = As<ATxProxy>(object, meta))
        return proxy;
    return IsOwnClass(meta) ? nullptr : dynamic_cast<const KQxListEntry*>(object);
}

/// Lists the object, unless it is transient, and then what its own list holds.
void Collect(DMeVMeta* object, std::vector<DMeVMeta*>& objects)
{
    if (!object || object->IsTransient())
        return;
    objects.push_back(object);
    const DMeMetaType* meta = object->GetMeta();
    if (const auto* set = As<ATxAttributeSet>(object, meta))
    {
        objects.insert(objects.end(), set->GetAttributes().begin(), set->GetAttributes().end());
    }
    else if (const auto* proxy = As<ATxProxy>(object, meta))
    {
        for (ATxAttributeSet* entry : proxy->GetAttributeSets())
            Collect(entry, objects);
    }
    else if (const auto* manager = As<ATxProxyMgr>(object, meta))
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
        if (const KQxListEntry* entry = ListEntryOf(object); !entry || !entry->IsClaimed())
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
