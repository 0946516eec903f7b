/*
 * Carries out attribute operations by testing readiness where the root is needed, then passing the
 * work to the root, to the proxies and sets below it, or to an ATxQuery over the root's proxies.
 * Init supplies the host and the root on which readiness depends. Matches are appended to the
 * caller's lists, which are not cleared first. Copying to another object goes through the manager
 * of the target's database, and purging a document goes through the managers or caches of the
 * assemblies that may still hold its keys.
 */
#include "kq/attributes/ATxAttribMgr.h"

#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxCache.h"
#include "kq/attributes/ATxIdentityKind.h"
#include "kq/attributes/ATxQuery.h"
#include "platform/documents/UFRxComponent.h"
#include "platform/documents/UFRxRep.h"
#include "platform/util/Lookup.h"

namespace
{

// Falling back on the shared empty value here spares the getters below a null test of their own.
const ATxValue& ValueOf(const ATxAttribute* attribute)
{
    return attribute ? attribute->GetData() : EmptyATxValue();
}

// CacheOf answers null for a null host, a host of another class and discarded data; each of these
// becomes E_FAIL.
HRESULT PurgeFromCacheOf(IFxAttribHost* host, const DMeDatabase* database)
{
    ATxCache* cache = ATxAttribHost::CacheOf(host);
    if (!cache)
        return E_FAIL;
    cache->Purge(database);
    return S_OK;
}

// The matches hold the proxy's own sets, not copies. Gathering them first means that the later
// copying does not walk the proxy's live list.
ATxMatches SetsToCopy(const ATxProxy& proxy, bool onlyMarked)
{
    ATxMatches sets;
    for (ATxAttributeSet* set : proxy.GetAttributeSets())
    {
        // For a proxy with three sets of which one carries kCopyWithOwner, the list has three
        // entries when onlyMarked is false and one when it is true.
        if (!onlyMarked || set->GetStateFlag(ATxAttributeSet::kCopyWithOwner))
            sets.push_back({.set = set});
    }
    return sets;
}

/// Each once, however many of its components refer to the database.
std::vector<UFRxRep*> RepsReferringTo(const DMeDatabase* database)
{
    std::vector<UFRxRep*> reps;
    for (const UFRxComponent* component :
         UFRx::RefingComponents(database->Rep(), UFRx::ReferenceOptions::kDirectAndIndirect))
    {
        // Order of first appearance is kept: components whose reps are A, B, A give A, B. A null
        // rep is listed too, and the loop in RemoveLiveReferencesToDocument skips it.
        if (UFRxRep* rep = component->Rep(); !HNx::Contains(reps, rep))
            reps.push_back(rep);
    }
    return reps;
}

} // namespace

const std::wstring& UnreachableAttributeName()
{
    // The getters return names by reference, so the placeholder must outlive the call; a static
    // local does.
    static const std::wstring name = L"UNEXPECTED";
    return name;
}

ATxAttribMgr::ATxAttribMgr() = default;

ATxAttribMgr::~ATxAttribMgr() = default;

HRESULT ATxAttribMgr::Init(IFxAttribHost* host, ATxProxyMgr* root)
{
    // Only m_root is transacted. The host pointer survives an undo, and it is the missing root
    // that then makes IsReady false.
    m_host = host;
    m_root.Set(root);
    return S_OK;
}

HRESULT ATxAttribMgr::GetObjectOfProxy(ATxProxy* proxy, KQxPathedObject& object, void* passThrough)
{
    return IsReady() ? GetRoot()->GetObjectOfProxy(m_host, proxy, object, passThrough) : E_UNEXPECTED;
}

HRESULT ATxAttribMgr::FindProxy(const KQxPathedObject& object, int32_t type, ATxFindMode mode, ATxProxy*& proxy)
{
    return IsReady() ? GetRoot()->FindProxy(m_host, object, type, mode, proxy) : E_UNEXPECTED;
}

HRESULT ATxAttribMgr::GetObjectsOfMatches(const ATxMatches& matches, KQxPathedObjects& objects)
{
    return IsReady() ? GetRoot()->GetObjectsOfMatches(m_host, matches, objects) : E_UNEXPECTED;
}

HRESULT ATxAttribMgr::GetProxies(ATxMatches& matches) const
{
    if (!IsReady())
        return E_UNEXPECTED;
    for (ATxProxy* proxy : GetRoot()->Proxies())
        matches.push_back({.proxy = proxy});
    return S_OK;
}

HRESULT ATxAttribMgr::GetAttributeSets(ATxProxy* proxy, ATxMatches& matches) const
{
    if (!IsReady())
        return E_UNEXPECTED;
    // Readiness is tested first, so an unready manager answers E_UNEXPECTED even for a null proxy.
    if (!proxy)
        return E_INVALIDARG;
    for (ATxAttributeSet* set : proxy->GetAttributeSets())
        matches.push_back({.set = set, .proxy = proxy});
    return S_OK;
}

HRESULT ATxAttribMgr::GetAttributes(ATxProxy* proxy, ATxAttributeSet* set, ATxMatches& matches) const
{
    if (!IsReady())
        return E_UNEXPECTED;
    if (!set)
        return E_INVALIDARG;
    for (ATxAttribute* attribute : set->GetAttributes())
        matches.push_back({attribute, set, proxy});
    return S_OK;
}

bool ATxAttribMgr::IsSetTransient(const ATxAttributeSet* set) const
{
    return set && set->IsTransient();
}

bool ATxAttribMgr::IsAttributeTransient(const ATxAttribute* attribute) const
{
    return attribute && attribute->IsTransient();
}

uint32_t ATxAttribMgr::GetProxyObjectType(const ATxProxy* proxy) const
{
    return static_cast<uint32_t>(proxy ? proxy->ObjectType() : ATxProxy::kNoObjectType);
}

const std::wstring& ATxAttribMgr::GetAttributeSetName(const ATxAttributeSet* set) const
{
    return IsReady() && set ? set->GetDisplayName() : UnreachableAttributeName();
}

const std::wstring& ATxAttribMgr::GetAttributeName(const ATxAttribute* attribute) const
{
    return IsReady() && attribute ? attribute->GetName() : UnreachableAttributeName();
}

const ATxValue& ATxAttribMgr::GetAttributeValue(const ATxAttribute* attribute) const
{
    // Stricter than the typed getters: for the same stored integer 5, an unready manager answers
    // the empty value here, while GetIntegerValue still answers 5.
    return IsReady() ? ValueOf(attribute) : EmptyATxValue();
}

ATxValueType ATxAttribMgr::GetAttributeType(const ATxAttribute* attribute) const
{
    return ValueOf(attribute).Type();
}

int32_t ATxAttribMgr::GetIntegerValue(const ATxAttribute* attribute) const
{
    return ValueOf(attribute).GetInteger();
}

double ATxAttribMgr::GetDoubleValue(const ATxAttribute* attribute) const
{
    return ValueOf(attribute).GetDouble();
}

const std::wstring& ATxAttribMgr::GetStringValue(const ATxAttribute* attribute) const
{
    return ValueOf(attribute).GetString();
}

const uint8_t* ATxAttribMgr::GetBytesValue(const ATxAttribute* attribute, uint32_t& size) const
{
    const DMeVector<uint8_t>& bytes = ValueOf(attribute).GetBytes();
    // The size is written in both cases. An empty array gives size 0 and a null pointer, so
    // callers must not read before testing one of them.
    size = static_cast<uint32_t>(bytes.size());
    return bytes.empty() ? nullptr : bytes.data();
}

bool ATxAttribMgr::IsValidName(std::wstring_view name) const
{
    return ATxAttribute::ValidName(name, false);
}

HRESULT ATxAttribMgr::CanHaveAttributes(const KQxPathedObject* object, bool& answer) const
{
    if (!object || object->IsNull())
        return E_INVALIDARG;
    // S_OK says only that the question was answered; the verdict is in the out parameter, which
    // E_INVALIDARG leaves untouched.
    answer = object->Path()->IsEmpty() && object->MajorType() == ATxIdentityKind::kModelObject &&
             object->Type() != KQx::kUnknownObjectType;
    return S_OK;
}

HRESULT ATxAttribMgr::FindProxyToCopy(const KQxPathedObject& object, ATxProxy*& proxy)
{
    // S_FALSE is a success code, so callers must compare the result with S_OK; testing it with
    // Failed would let them go on without a proxy. An unready manager ends here too, because
    // FindProxy's E_UNEXPECTED is turned into S_FALSE.
    if (Failed(FindProxy(object, object.Type(), ATxFindMode::kByKey, proxy)))
        return S_FALSE;
    return proxy ? S_OK : E_FAIL;
}

HRESULT ATxAttribMgr::CopyAttributeSetsOf(const KQxPathedObject& object, DMeSegment* segment, ATxMatches& copies,
                                          bool onlyMarked)
{
    ATxProxy* proxy = nullptr;
    if (const HRESULT result = FindProxyToCopy(object, proxy); result != S_OK)
        return result;
    // Each copy is allocated in the caller's segment and then filled from the source set. Unlike
    // AddAttributeSets, this loop does not itself set kIsCopy.
    for (const ATxMatch& match : SetsToCopy(*proxy, onlyMarked))
        copies.push_back({.set = (new (segment) ATxAttributeSet)->DeepCopy(match.set)});
    return S_OK;
}

HRESULT ATxAttribMgr::AddAttributeSets(const KQxPathedObject& object, const ATxMatches& sets, ATxMatches& copies)
{
    // Answered before the readiness test, so an empty list is S_OK even on an unready manager, and
    // no proxy is added for nothing.
    if (sets.empty())
        return S_OK;
    if (!IsReady())
        return E_UNEXPECTED;
    ATxProxy* proxy = nullptr;
    if (const HRESULT result = GetRoot()->AddProxy(m_host, &object, object.Type(), proxy); Failed(result))
        return result;

    // The two lists may be one.
    for (const ATxMatch& match : ATxMatches(sets))
    {
        // A set for which no copy comes back is skipped without failing the call: three sets of
        // which one is refused add two entries and still give S_OK.
        if (ATxAttributeSet* copy = proxy->AddAttributeSet(match.set))
        {
            copy->SetStateFlag(ATxAttributeSet::kIsCopy);
            // If both parameters name one list, this push changes it during the loop, which is why
            // the loop runs over a temporary copy.
            copies.push_back({.set = copy});
        }
    }
    return S_OK;
}

HRESULT ATxAttribMgr::CopyAttributeSetsTo(const KQxPathedObject& source, const KQxPathedObject& target, void*, void*,
                                          ATxMatches& copies, bool onlyMarked)
{
    ATxProxy* proxy = nullptr;
    if (const HRESULT result = FindProxyToCopy(source, proxy); result != S_OK)
        return result;
    auto* targetHost = DMe::InterfaceOf<IFxAttribHost>(target.Database());
    // Tested before GetManager, which in ATxAttribHost creates a missing segment. A source without
    // sets thus leaves the target's database untouched.
    if (!targetHost || proxy->GetAttributeSets().empty())
        return S_OK;
    ATxAttribMgr* targetManager = targetHost->GetManager();
    // The target's manager does the adding, since the new proxy must go under the root of the
    // target's database. That manager may be this one.
    return targetManager ? targetManager->AddAttributeSets(target, SetsToCopy(*proxy, onlyMarked), copies) : E_FAIL;
}

ATxAttributeSet* ATxAttribMgr::FindAttributeSet(const ATxProxy* proxy, std::wstring_view name) const
{
    return proxy ? proxy->FindAttributeSet(name) : nullptr;
}

ATxAttribute* ATxAttribMgr::FindAttribute(const ATxAttributeSet* set, std::wstring_view name) const
{
    return set ? set->FindAttribute(name) : nullptr;
}

HRESULT ATxAttribMgr::QueryProxies(std::wstring_view setNames, const ATxPattern& pattern, ATxMatches& matches) const
{
    // A query object is built afresh for each call. The three query functions walk the same
    // proxies and differ in the level at which they report matches.
    return IsReady() ? ATxQuery(pattern, setNames).Proxies(GetRoot()->Proxies(), matches) : E_UNEXPECTED;
}

HRESULT ATxAttribMgr::QueryAttributeSets(std::wstring_view setNames, const ATxPattern& pattern,
                                         ATxMatches& matches) const
{
    return IsReady() ? ATxQuery(pattern, setNames).Sets(GetRoot()->Proxies(), matches) : E_UNEXPECTED;
}

HRESULT ATxAttribMgr::QueryAttributes(std::wstring_view setNames, const ATxPattern& pattern, ATxMatches& matches) const
{
    return IsReady() ? ATxQuery(pattern, setNames).Attributes(GetRoot()->Proxies(), matches) : E_UNEXPECTED;
}

HRESULT ATxAttribMgr::PurgeDocumentFromCache(const DMeDatabase* database)
{
    return PurgeFromCacheOf(m_host, database);
}

ATxProxyMgr* ATxAttribMgr::GetRoot() const
{
    return m_root.GetTarget();
}

IFxAttribHost* ATxAttribMgr::GetHost() const
{
    return m_host;
}

void ATxAttribMgr::EndNamingContext()
{
    if (ATxCache* cache = ATxAttribHost::CacheOf(m_host))
        cache->EndNamingContext();
}

void ATxAttribMgr::RemoveLiveReferencesToDocument(const DMeDatabase* database, bool referencingOnly, bool purgeDirectly)
{
    if (!database)
        return;
    for (const UFRxRep* rep : referencingOnly ? RepsReferringTo(database) : UFRxRep::GetRepsForAPI())
    {
        // The null and loaded tests come before any use of the rep's database. The document being
        // purged is skipped, as only other assemblies' caches are to forget it.
        if (!rep || !rep->IsDatabaseLoaded() || rep->DocumentType() != UFRxDocumentType::kAssembly ||
            rep->Database() == database)
            continue;
        auto* host = DMe::InterfaceOf<IFxAttribHost>(rep->Database());
        // GetManager may create a segment, so SegmentExists is asked first; otherwise a mere purge
        // could add attribute storage to an assembly that has none.
        ATxAttribMgr* manager = host && host->SegmentExists() ? host->GetManager() : nullptr;
        // The direct route avoids the virtual call, so an override of PurgeDocumentFromCache runs
        // only on the other one. Results are ignored on both, and an assembly without a cache does
        // not stop the rest.
        if (manager && purgeDirectly)
            PurgeFromCacheOf(manager->GetHost(), database);
        else if (manager)
            manager->PurgeDocumentFromCache(database);
    }
}
