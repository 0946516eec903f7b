/*
 * Joins a document's databases to the attribute library: each gets a naming service that makes
 * keys for objects, a host that holds the manager, and a debug interface. The document's own
 * database is equipped on construction, and a level of detail when it is added or loaded again.
 * The static lookups start from an object's path, reach the host and its manager, and from there
 * the proxy and its sets.
 */
#include "host/attributes/SampleAttributes.h"

#include "host/SampleSegmentTypes.h"
#include "host/model/SampleModel.h"
#include "host/model/SampleObject.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/KQxIFxAttribHost.h"
#include "platform/documents/UFRxFactory.h"

SampleAttributes::SampleAttributes(SampleDocument& document) : m_document(document)
{
    Equip(document.Database());
}

void SampleAttributes::Equip(DMeDatabase& database)
{
    // The vector holds a reference to each service that is made, so none goes before this object
    // does.
    const auto& naming = m_namingServices.emplace_back(MakeCom<SampleNamingService>(database));
    KQxIFxAttribHost::CreateAttribHostFactory()->Create(database.PrimarySegment(), &database, naming.Get());
    database.Interfaces().Add<IFxDebugUtil>(*this);
}

void SampleAttributes::EquipMember(DMeDatabase& database)
{
    // The segment comes first, since a SampleModel binds to it on construction and needs it to
    // exist.
    database.CreateSegment(SampleModel::kSegmentName, &ModelSegmentType());
    Equip(database);
}

ATxAttribMgr& SampleAttributes::ManagerOf(const KQxPathedObject& object)
{
    auto* host = DMe::InterfaceOf<IFxAttribHost>(object.Path()->Start());
    ATxAttribMgr* manager = host ? host->GetManager() : nullptr;
    // A manager without a root counts as none, so callers use GetRoot() unchecked.
    if (!manager || !manager->GetRoot())
        throw std::runtime_error("The object's document has no attributes.");
    return *manager;
}

ATxProxy* SampleAttributes::FindProxy(const KQxPathedObject& object)
{
    ATxProxy* proxy = nullptr;
    ManagerOf(object).FindProxy(object, object.Type(), ATxFindMode::kByKey, proxy);
    return proxy;
}

ATxAttributeSet& SampleAttributes::AddSet(const KQxPathedObject& object, const std::wstring& name, bool transient)
{
    const ATxAttribMgr& manager = ManagerOf(object);
    ATxProxy* proxy = FindProxy(object);
    // AddProxy hands the new proxy back in the same variable, so a found and a made proxy go on
    // alike.
    if (!proxy && Failed(manager.GetRoot()->AddProxy(manager.GetHost(), &object, object.Type(), proxy)))
        throw std::runtime_error("The object cannot be named.");
    manager.GetRoot()->UpdateRevisionGUID();
    return *proxy->AddAttributeSet(name, transient);
}

UFRxRep& SampleAttributes::AddMember()
{
    UFRxRep& member = *m_document.Document().MakeLODDoc().AddRow(&PrimarySegmentType())->GetLODRep();
    EquipMember(*member.Database());
    SampleModel model(*member.Database());
    SampleModel(m_document.Database()).CopyTo(model);
    return member;
}

void SampleAttributes::SetAside(UFRxRep& member)
{
    CompoundStorage contents;
    if (!member.IsDatabaseLoaded() || !member.Database()->Store(contents).IsSuccess())
        throw std::runtime_error("The level of detail was not stored.");
    // The closure owns the stored contents and captures this object, which must still live when
    // the database is loaded again. It equips the database before Restore, so the model segment is
    // there to be filled.
    member.UnloadDatabase([this, contents = std::move(contents)](DMeDatabase& database) {
        EquipMember(database);
        return database.Restore(contents).IsSuccess();
    });
}

void SampleAttributes::BeforeClose()
{
    ATxAttribMgr::RemoveLiveReferencesToDocument(m_document.Rep().Database(), true, false);
}

std::wstring SampleAttributes::EnumeratorName(const HNxGUID& enumeration, int32_t value) const
{
    if (enumeration != kObjectTypeEnum)
        return {};
    return value == kBodyObject ? L"kBodyObject" : value == kFaceObject ? L"kFaceObject" : L"";
}

const IDumpObj* SampleAttributes::DumpObjectOf(const KQxPathedObject& object) const
{
    const BRxKQxObject* entity = object.BRxObj();
    return entity ? SampleModel(*entity->Database()).Find(entity->Body(), entity->Face()) : nullptr;
}
