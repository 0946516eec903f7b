#include "kq/attributes/ATxProxy.h"

#include "kq/attributes/ATxAttribMgr.h"
#include "platform/interfaces/IFxAttribHost.h"
#include "platform/interfaces/IFxDebugUtil.h"
#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

std::wstring ObjectTypeName(const ATxProxy& proxy)
{
    const auto* debug = DMe::InterfaceOf<IFxDebugUtil>(&proxy);
    return debug ? debug->EnumeratorName(IFxDebugUtil::kObjectTypeEnum, proxy.ObjectType()) : std::wstring();
}

/// "kFaceObject" gives "Face".
std::wstring Shortened(const std::wstring& typeName)
{
    constexpr std::wstring_view kSuffix = L"Object";
    if (typeName.starts_with(L'k') && typeName.ends_with(kSuffix))
        return typeName.substr(1, typeName.size() - 1 - kSuffix.size());
    return typeName;
}

const IDumpObj* DumpObjectOf(const ATxProxy& proxy)
{
    auto* host = DMe::InterfaceOf<IFxAttribHost>(&proxy);
    const auto* debug = DMe::InterfaceOf<IFxDebugUtil>(&proxy);
    ATxAttribMgr* manager = host && debug ? host->GetManager() : nullptr;
    KQxPathedObject object;
    // The proxy is only read, but the key cache will hand it out again.
    if (!manager || manager->GetObjectOfProxy(const_cast<ATxProxy*>(&proxy), object) != S_OK || object.IsNull())
        return nullptr;
    return debug->DumpObjectOf(object);
}

} // namespace

ATxProxy::ATxProxy(int32_t objectType, ByteView key, bool usesContext)
    : m_key(key), m_usesContext(usesContext), m_objectType(objectType)
{}

bool ATxProxy::GetKey(uint8_t* buffer, uint32_t& size) const
{
    if ((buffer ? size : 0) < m_key.Size())
        return false;
    std::ranges::copy(m_key.View(), buffer);
    size = static_cast<uint32_t>(m_key.Size());
    return true;
}

ATxAttributeSet* ATxProxy::AddAttributeSet(std::wstring_view name, bool transient)
{
    auto* set = new (GetSegment()) ATxAttributeSet(SharedName(name));
    set->MarkTransient(transient);
    set->Claim();
    if (!transient)
        MarkTransient(false);
    return m_sets.emplace_back(set);
}

ATxAttributeSet* ATxProxy::AddAttributeSet(const ATxAttributeSet* source)
{
    return source ? AddAttributeSet(source->DisplayNameView(), source->IsTransient())->DeepCopy(source) : nullptr;
}

ATxAttributeSet* ATxProxy::FindAttributeSet(std::wstring_view name) const
{
    return HNx::FindOrNull(m_sets, name, [](const ATxAttributeSet* set) { return set->DisplayNameView(); });
}

bool ATxProxy::RemoveAttributeSet(const ATxAttributeSet* set)
{
    const auto found = std::ranges::find(m_sets, set);
    if (found == m_sets.end())
        return false;
    m_sets.erase(found);
    if (!set->IsTransient() && std::ranges::all_of(m_sets, &ATxAttributeSet::IsTransient))
        MarkTransient(true);
    return true;
}

void ATxProxy::CopyFieldsFrom(const ATxProxy& source)
{
    DMeIDed::operator=(source);
    m_namedObject.displayName = source.m_namedObject.displayName;
    m_key = source.m_key;
    m_usesContext = source.m_usesContext;
    m_objectType = source.m_objectType;
    m_spare = source.m_spare;
}

void ATxProxy::AddCopiesOfSets(const ATxProxy& source)
{
    for (const ATxAttributeSet* set : source.m_sets)
        AddAttributeSet(set);
}

void ATxProxy::Dump_Name(DMeDumpNames& names) const
{
    DMeIDed::Dump_Name(names);
    if (std::wstring name = Shortened(ObjectTypeName(*this)); !name.empty())
        names.push_back(std::move(name));
}

void ATxProxy::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeIDed::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    if (const IDumpObj* object = DumpObjectOf(*this))
        children.AddGroup(L"[Object]", {object});
    for (const ATxAttributeSet* set : m_sets)
        children.Add(set);
}

void ATxProxy::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    attributes.Add(L"DisplayName", m_namedObject.displayName);
    attributes.Add(L"NamedObject", m_namedObject.isNamed);
    attributes.Add(L"ObjectType", m_objectType);
    if (const std::wstring typeName = ObjectTypeName(*this); !typeName.empty())
        attributes.Add(L"ObjectTypeEnum", typeName);
    attributes.Add(L"UsesContext", m_usesContext);
}
