/*
 * Connects a database's attribute segment with the manager that works on it. GetManager opens the
 * segment when the database has one and creates it otherwise; both paths hand the segment's root
 * to the manager's Init. The manager and the cache belong to ATxAttribData, which may drop and
 * rebuild them, so the methods fetch them through m_data at each use instead of keeping pointers.
 */
#include "kq/attributes/ATxAttribHost.h"

#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/KQxIFxAttribHost.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeTemplateMgr.h"
#include "platform/interfaces/IFxUtilityProvider.h"
#include "platform/os/HostModes.h"
#include "platform/util/HNxException.h"

#include <typeinfo>

namespace
{

class NoopTemplateMgr final : public DMeTemplateMgr
{
public:
    NoopTemplateMgr() : DMeTemplateMgr(Kind::kDocument) {}

    DMeVMeta* FindTemplate(std::wstring_view) const override { return nullptr; }
};

// Get may answer null or throw HNxException, and both count as having no manager; other exceptions
// pass through.
bool HasTemplateMgr()
{
    try
    {
        return DMeTemplateMgr::Get(DMeTemplateMgr::Kind::kDocument) != nullptr;
    }
    catch (const HNxException&)
    {
        return false;
    }
}

} // namespace

// m_data is declared last in the class, so both pointers are already set when the ATxAttribData
// constructor receives *this and passes it on to the cache.
ATxAttribHost::ATxAttribHost(DMeDatabase* database, IUnknown* namingService)
    : DMeInterface(DMe::InterfaceSet(database), kId, *this),
      m_database(database),
      m_namingService(namingService),
      m_data(new (GetSegment()) ATxAttribData(*this))
{}

ATxCache* ATxAttribHost::CacheOf(IFxAttribHost* host)
{
    // The class is final, so that its type alone tells, without a search of the host's bases.
    const bool isOwn = host && typeid(*host) == typeid(ATxAttribHost);
    // The null test above must come before typeid, which throws std::bad_typeid for a dereferenced
    // null pointer. The exact type match is what makes the static_cast valid.
    return isOwn ? static_cast<const ATxAttribHost*>(host)->m_data->Cache() : nullptr;
}

DMeSegment* ATxAttribHost::FindSegment() const
{
    return m_database ? m_database->FindSegment(KQxIFxAttribHost::GetSegmentName()) : nullptr;
}

bool ATxAttribHost::CreateSegment()
{
    // Testing the manager before the segment is made keeps discarded data from leaving behind a
    // segment that has no root.
    if (!m_database || !m_data->Manager())
        return false;
    DMeSegment* segment = m_database->CreateSegment(KQxIFxAttribHost::GetSegmentName(),
                                                    KQxIFxAttribHost::AttribSegType(), DMeDatabase::Loading::kOnDemand);
    if (!segment)
        return false;
    ATxProxyMgr* root = ATxProxyMgr::Create(segment);
    segment->SetRoot(root);
    m_data->Manager()->Init(this, root);
    return true;
}

bool ATxAttribHost::OpenSegment()
{
    ATxAttribMgr* manager = m_data->Manager();
    if (!manager)
        return false;
    DMeSegment* segment = FindSegment();
    // A missing segment counts as success, so GetManager and OpenIfExists test SegmentExists
    // first. A manager that has a root is left alone; one that lost it to an undo goes on and gets
    // it again.
    if (!segment || manager->GetRoot())
        return true;

    // The database finds a segment's type by name, so the type must exist before the load.
    KQxIFxAttribHost::AttribSegType();
    if (!segment->IsLoaded() && !LoadSegment(*segment))
        return false;
    ATxProxyMgr* root = segment->GetRoot().As<ATxProxyMgr>().GetTarget();
    if (root)
        manager->Init(this, root);
    return root != nullptr;
}

bool ATxAttribHost::LoadSegment(DMeSegment& segment)
{
    // A load needs a template manager, which a host in its API-only mode may lack.
    std::optional<NoopTemplateMgr> templates;
    if (HNxUtil::IsTessaro() && !HasTemplateMgr())
        templates.emplace();
    return m_database->LoadSegment(segment);
}

ATxAttribMgr* ATxAttribHost::GetManager()
{
    // The results of opening and creating are dropped. The manager returned may therefore be null,
    // or lack a root and answer E_UNEXPECTED later.
    if (SegmentExists())
        OpenSegment();
    else
        CreateSegment();
    return m_data->Manager();
}

bool ATxAttribHost::IsOpen() const
{
    return SegmentExists() && m_data->Manager() && m_data->Manager()->GetRoot();
}

bool ATxAttribHost::GetNamingService(ComPtr<IUnknown>& service) const
{
    if (m_namingService)
        service = m_namingService;
    return m_namingService != nullptr;
}

bool ATxAttribHost::GetNamingUtility(ComPtr<IUnknown>& utility) const
{
    const auto source = ComPtr<IUnknown>(m_namingService).As<IFxUtilitySource>();
    ComPtr<IFxUtilityProvider> provider;
    if (!source || Failed(source->GetUtilityProvider(provider)) || !provider)
        return false;
    ComPtr<IUnknown> found;
    if (Failed(provider->QueryUtility(HNxGuidForNamingUtility, found)) || !found)
        return false;
    // The caller's pointer is written only after all steps have succeeded, so a false answer
    // leaves it unchanged.
    utility = found;
    return true;
}
