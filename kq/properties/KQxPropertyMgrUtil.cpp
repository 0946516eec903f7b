/*
 * Hands out managers through the shared cache and turns overrides into originals. The lookups all
 * end in the cache's LookUp and differ in how they find the path and the user-supplied name.
 * Wrappers and tokens report their end to the cache from their destructors.
 */
#include "kq/properties/KQxPropertyMgrUtil.h"

#include "kq/properties/KQxPropMgrCache.h"
#include "kq/properties/KQxPropertyManager.h"
#include "platform/documents/UFRxDocument.h"

namespace
{

void ConvertOverrideToOriginal(KQxProperty& property)
{
    using enum KQxProperty::EProptyFlag;
    std::wstring text;
    // Text goes through GetValue and SetValue. If the text isn't set or can't be read, the value
    // is copied like that of any other type.
    if (property.PropertyValueType(kOverride) == PT_String && property.PropertyValueType(kOriginal) == PT_String &&
        property.TextualSet() && property.GetValue(text, kOverride))
        property.SetValue(text, kOriginal);
    else
        property.Value(&property, kOriginal, kOverride);
    // Must come last, as both branches read the override.
    property.Clear(kOverride);
}

} // namespace

KQxPropMgrWrapper::~KQxPropMgrWrapper()
{
    if (m_entry)
        KQxPropMgrCache::Get().OnWrapperDestroyed(*m_entry);
}

KQxPropertyManager* KQxPropMgrWrapper::PropertyManager()
{
    // The lookup is made for its effect on the entry, so its result is dropped. m_entry is tested
    // again afterwards.
    if (m_entry && m_entry->GetState() == KQxPropMgrCacheEntry::State::kInvalidated)
        KQxPropertyMgrUtil::GetManager(std::wstring(m_entry->Path()), m_entry->IsForWrite());
    return m_entry ? m_entry->Manager() : nullptr;
}

bool KQxPropMgrWrapper::SaveChanges()
{
    return m_entry && m_entry->SaveChanges();
}

KQxPropMgrCachingToken::KQxPropMgrCachingToken()
{
    KQxPropMgrCache::Get().AddToken();
}

KQxPropMgrCachingToken::~KQxPropMgrCachingToken()
{
    KQxPropMgrCache::Get().RemoveToken();
}

KQxPropertyManager* KQxCachedMasterPropertyManagerProvider::GetMasterManager(const std::wstring& path, bool forWrite)
{
    // An empty result isn't remembered, so the next call looks again. After a success, path and
    // forWrite no longer matter.
    if (!m_master)
        m_master = KQxPropertyMgrUtil::GetManager(path, forWrite);
    return m_master ? m_master->PropertyManager() : nullptr;
}

namespace KQxPropertyMgrUtil
{

SmartPtr<KQxPropMgrWrapper> GetManager(const std::wstring& path, bool forWrite)
{
    return KQxPropMgrCache::Get().LookUp(path, forWrite, {});
}

SmartPtr<KQxPropMgrWrapper> GetManager(const UFRxDocument* document, bool forWrite)
{
    if (!document)
        return {};
    return KQxPropMgrCache::Get().LookUp(document->FilePath(), forWrite, document->UserSuppliedName());
}

SmartPtr<KQxPropMgrWrapper> GetManager(const UFRxRep* rep, bool forWrite)
{
    if (!rep)
        return {};
    // A delegate stands in for the rep, except for an LOD member whose own manager is available.
    if (rep->DelegateRep() && !(rep->IsLODMemberRep() && UFRx::IsPropertyManagerAvailable(rep)))
        rep = rep->DelegateRep();
    const std::wstring name = rep->IsPrimary() ? rep->Document()->UserSuppliedName() : std::wstring();
    return KQxPropMgrCache::Get().LookUp(rep->Path().FullPath(), forWrite, name);
}

SmartPtr<KQxPropMgrCachingToken> EnablePropertyManagerCaching()
{
    return MakeSmartPtr<KQxPropMgrCachingToken>();
}

void ConvertOverridePropertiesToOriginal(KQxPropertyManager* manager)
{
    if (!manager)
        return;
    for (KQxPropertySet* set : manager->AvailableSets())
    {
        for (KQxProperty* property : set->AllProperties())
        {
            if (property->HasOverride())
                ConvertOverrideToOriginal(*property);
        }
    }
}

} // namespace KQxPropertyMgrUtil
